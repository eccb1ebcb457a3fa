#pragma once
// The model data file and its reader. The file is free-format text, taken in groups, one read per
// group (one per row of the transitions), each read starting on a new line:
//   1. N M                    the number of stages (1..55) and of forecast periods
//   2. N rows of N numbers    movements from stage i to stage j in one period, as rates (every
//                             entry below 1 in absolute value) or as counts of people
//   3. N numbers              leavers of each stage (only when group 2 holds counts)
//   4. N numbers              initial stock of each stage
//   5. N + 1 numbers          recruits into each stage and their total; a total of 0 makes the
//                             total their sum, any other total makes the N values its shares

#include <cstdint>

namespace model {

// READ_DATA(CHECKED): the action of "&Ανάγνωση δεδομένων" (CHECKED is not used). Reads the file
// on DATA_UNIT from its first line into the shared model; the model changes only when the whole
// file has been read. A failed read shows the box of its group and leaves the data not read; the
// next READ_DATA reads the file again from its first line. After a complete read the unit is
// closed (FILE_OPEN stays true) and further calls only say that the data were read already.
void READ_DATA(int32_t CHECKED);

// Counts the complete reads: an action that waits for the user can tell whether the model was
// read anew meanwhile.
uint64_t completed_reads();

}  // namespace model
