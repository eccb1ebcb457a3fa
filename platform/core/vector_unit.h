#pragma once
// What the processor's vector unit offers, asked once at run time, and the clean register state that
// scalar numerical code wants on entry.
//
// Code that the window layer runs (image and text drawing in the toolkit, library routines chosen
// for the processor) may leave the upper halves of the vector registers in use. On processors with
// AVX, legacy-encoded scalar code that runs next pays a transition penalty on many of its
// instructions until the state is cleared; a routine that does a great deal of scalar arithmetic
// clears it at its entry.

namespace core {

// The processor has AVX and the system keeps its registers (checked once).
bool processor_has_avx();
// The processor has the fused multiply-add instruction, with AVX (checked once).
bool processor_has_fma();

// Clears the upper halves of the vector registers (vzeroupper) where the processor has AVX; nothing
// elsewhere, where there is no such state. Cheap: call it at the entry of a heavy scalar routine.
void clean_vector_state();

}  // namespace core
