# Writes a C++ source holding the text of every assets/**/*.txt file, so the program never reads them at
# run time. Run as: cmake -DASSETS_DIR=<source>/assets -DOUTPUT=<file.cpp> -P embed_assets.cmake
if(NOT ASSETS_DIR OR NOT OUTPUT)
  message(FATAL_ERROR "embed_assets.cmake needs -DASSETS_DIR=... and -DOUTPUT=...")
endif()

file(GLOB_RECURSE files RELATIVE ${ASSETS_DIR} ${ASSETS_DIR}/*.txt)
list(SORT files)

set(body "// Generated from the files under assets/ by assets/embed_assets.cmake; do not edit.\n")
string(APPEND body "#include \"assets/embedded_assets.h\"\n\n#include <cstddef>\n\nnamespace tidekeep::assets {\nnamespace {\n")
set(table "")
set(index 0)
foreach(f ${files})
  file(READ ${ASSETS_DIR}/${f} hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  # Every byte as a \xNN escape of a string literal, thirty-two to a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){32})" "\\1\"\n    \"" bytes "${bytes}")
  string(APPEND body "// ${f}\nconstexpr char kFile${index}[] =\n    \"${bytes}\";\n")
  string(APPEND table "    {\"${f}\", {kFile${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nextern const EmbeddedFile kEmbeddedFiles[];\nextern const size_t kEmbeddedFileCount;\n")
if(index EQUAL 0)
  string(APPEND body "const EmbeddedFile kEmbeddedFiles[] = {{\"\", {}}};\nconst size_t kEmbeddedFileCount = 0;\n")
else()
  string(APPEND body "const EmbeddedFile kEmbeddedFiles[] = {\n${table}};\nconst size_t kEmbeddedFileCount = ${index};\n")
endif()
string(APPEND body "\n}  // namespace tidekeep::assets\n")

file(WRITE ${OUTPUT} "${body}")
