# The fuzz targets (the `fuzz` preset, clang only): libFuzzer drives each parser of outside text with
# AddressSanitizer and UndefinedBehaviorSanitizer watching. Each target builds just the sources of its
# parser, so that the fuzz build stays small. `make fuzz-ci` runs each for a fixed number of inputs,
# `make fuzz` for longer.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "the fuzz targets need clang (the fuzz preset sets it)")
endif()
find_package(fmt REQUIRED)
# clang spells GCC's -Wshadow=local differently.
set(fuzz_warnings ${TIDEKEEP_WARNINGS})
list(REMOVE_ITEM fuzz_warnings -Wshadow=local)
list(APPEND fuzz_warnings -Wshadow-uncaptured-local)

set(fuzz_flags -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=all
               -fno-omit-frame-pointer -g -O1)
function(tidekeep_fuzz_target name)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${fuzz_warnings} ${fuzz_flags})
  target_link_options(${name} PRIVATE ${fuzz_flags})
  target_link_libraries(${name} PRIVATE fmt::fmt)
  tidekeep_sanitizer_defaults(${name})
endfunction()

tidekeep_fuzz_target(fuzz_input_log engine/input/input_log.cpp engine/input/key.cpp engine/input/input_event.cpp)
tidekeep_fuzz_target(fuzz_sound_def engine/synth/sound_parser.cpp engine/synth/sound_parser_notes.cpp
                     engine/synth/step_notes.cpp engine/synth/def_words.cpp engine/synth/pitch.cpp
                     engine/synth/oscillator.cpp engine/synth/filter.cpp)
tidekeep_fuzz_target(fuzz_art_catalog platform/sdl/art/art_catalog.cpp platform/sdl/art/canvas.cpp)
