# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DIN=FILE -DOUT=FILE.cpp -DNAME=kName -DNAMESPACE=ns -P embed_file.cmake
# Writes FILE's bytes into a C++ source as `const unsigned char NAME[]` and `NAME_size`.
file(READ "${IN}" _hex HEX)
string(LENGTH "${_hex}" _length)
math(EXPR _bytes "${_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _list "${_hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
       _list "${_list}")
file(WRITE "${OUT}" "// SPDX-License-Identifier: GPL-3.0-or-later
// Made by dist/embed_file.cmake from ${IN}.
#include <cstddef>

namespace ${NAMESPACE} {
extern const unsigned char ${NAME}[];
extern const std::size_t ${NAME}_size;
const unsigned char ${NAME}[] = {
  ${_list}
};
const std::size_t ${NAME}_size = ${_bytes};
}  // namespace ${NAMESPACE}
")
