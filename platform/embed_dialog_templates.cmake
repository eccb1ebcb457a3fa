# Writes OUT, a C++ source that holds every dialog template of DIR (files named <id>.dlg) byte for
# byte, for platform::built_in_dialog_templates(). Run by the build whenever a template changes.
file(GLOB templates "${DIR}/*.dlg")
list(SORT templates)
set(arrays "")
set(entries "")
set(n 0)
foreach(path ${templates})
  get_filename_component(stem "${path}" NAME_WE)
  if(NOT stem MATCHES "^[0-9]+$")
    message(FATAL_ERROR "dialog template ${path}: the file name is not <id>.dlg")
  endif()
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR bytes "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND arrays "const unsigned char t${n}[] = {${hex}0};\n")
  string(APPEND entries "        {${stem}, {reinterpret_cast<const char*>(t${n}), ${bytes}}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUT}.new" "// Written by the build from resources/dialogs/; not to be edited.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {
${arrays}}  // namespace

const std::vector<std::pair<int32_t, std::string_view>>& built_in_dialog_templates() {
    static const std::vector<std::pair<int32_t, std::string_view>> templates{
${entries}    };
    return templates;
}

}  // namespace platform
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
