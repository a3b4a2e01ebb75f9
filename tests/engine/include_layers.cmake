# The engine's floor, checked on the source files (a ctest; see engine/README.md for the order):
#   - a file in engine/<subsystem>/ includes only its own subsystem and lower ones, never engine/engine.h
#     (the top) and nothing of game/, services/, platform/ or app/;
#   - engine/core includes only engine/core and the standard library (with the C++ runtime's <cxxabi.h>);
#   - only platform/ includes SDL, only engine/physics/ includes Box2D (their own tests may, too).
# The benchmarks (bench/) are left out: they measure the engine against SDL and Box2D themselves.
#
#   cmake -DSOURCE_DIR=<tree> -P include_layers.cmake              checks the tree
#   cmake -DSELF_TEST=ON -DWORK_DIR=<dir> -P include_layers.cmake  checks that every rule catches its fault
cmake_minimum_required(VERSION 3.25)

# The subsystems of reef from the lowest to the highest. Keep engine/README.md in step.
set(REEF_ORDER core app storage time tween audio synth input physics render ui)
set(CHECKED_TREES engine game services app platform tests)

# Appends to `out_var` one line for each include in the tree `root` that breaks a rule.
function(check_tree root out_var)
  set(found)
  set(globs)
  foreach(tree ${CHECKED_TREES})
    list(APPEND globs ${root}/${tree}/*.h ${root}/${tree}/*.hpp ${root}/${tree}/*.cpp ${root}/${tree}/*.cc)
  endforeach()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${globs})
  list(SORT files)
  foreach(file ${files})
    # The subsystem of an engine file: its first folder under engine/ ("top" for engine.h and engine.cpp,
    # which bring every subsystem together and may include them all).
    set(subsystem "top")
    set(rank 1000)
    if(file MATCHES "^engine/([^/]+)/")
      set(subsystem ${CMAKE_MATCH_1})
      list(FIND REEF_ORDER ${subsystem} rank)
      if(rank EQUAL -1)
        list(APPEND found "${file}: engine/${subsystem} is not in the order of the subsystems")
      endif()
    endif()

    file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quoted OFF)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted ON)
      endif()
      set(target ${CMAKE_MATCH_2})

      if(target MATCHES "^SDL" AND NOT file MATCHES "^(platform|tests/platform)/")
        list(APPEND found "${file}: includes ${target}, but only platform/ includes SDL")
      endif()
      if(target MATCHES "^box2d/" AND NOT file MATCHES "^(engine/physics|tests/engine/physics)/")
        list(APPEND found "${file}: includes ${target}, but only engine/physics/ includes Box2D")
      endif()

      if(NOT file MATCHES "^engine/")
        continue()
      endif()
      if(quoted)
        if(target STREQUAL "engine/engine.h")
          if(NOT "${subsystem}" STREQUAL "top")
            list(APPEND found "${file}: includes engine/engine.h, the top of the engine")
          endif()
        elseif(target MATCHES "^engine/([^/]+)/")
          list(FIND REEF_ORDER ${CMAKE_MATCH_1} targetRank)
          if(targetRank EQUAL -1)
            list(APPEND found "${file}: includes ${target}, which is in no subsystem of the order")
          elseif(targetRank GREATER rank)
            list(APPEND found "${file}: includes ${target}, but ${CMAKE_MATCH_1} is above ${subsystem}")
          endif()
        else()
          list(APPEND found "${file}: includes \"${target}\", but the engine includes only engine/ paths from the root")
        endif()
      elseif("${subsystem}" STREQUAL "core" AND NOT target MATCHES "^[a-z_0-9]+$" AND NOT target STREQUAL "cxxabi.h")
        # <cxxabi.h> is the C++ runtime's own (libstdc++ and libc++ both have it): core reads class names
        # through its demangler.
        list(APPEND found "${file}: includes <${target}>, but engine/core includes only the standard library")
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

function(report_and_fail header lines)
  list(JOIN lines "\n  " text)
  message(FATAL_ERROR "${header}\n  ${text}")
endfunction()

if(SELF_TEST)
  # A small tree with one fault of each kind beside files that keep every rule.
  set(tree ${WORK_DIR}/tree)
  file(REMOVE_RECURSE ${tree})
  set(fixture
      "engine/core/a.h|#include \"engine/time/time.h\""
      "engine/core/b.h|#include <fmt/core.h>"
      "engine/core/c.h|#include <vector>\n#include <cxxabi.h>\n#include \"engine/core/math.h\""
      "engine/time/d.cpp|#include \"engine/engine.h\""
      "engine/physics/e.cpp|#include \"engine/ui/ui.h\"\n#include <box2d/box2d.h>"
      "engine/render/f.cpp|#  include \"game/battle/gm.h\""
      "engine/render/g.cpp|#include <box2d/box2d.h>"
      "engine/render/h.cpp|#include \"../time/time.h\""
      "engine/ui/i.cpp|#include \"engine/core/world.h\"\n#include \"engine/physics/physics2d.h\"\n#include <SDL.h>"
      "engine/wobble/j.h|#include <vector>"
      "engine/engine.cpp|#include \"engine/engine.h\"\n#include \"engine/ui/ui.h\""
      "game/k.cpp|#include <SDL.h>\n#include \"engine/engine.h\""
      "platform/sdl/l.cpp|#include <SDL.h>\n#include \"engine/engine.h\""
      "tests/platform/m.cpp|#include <SDL_ttf.h>"
      "tests/engine/physics/o.cpp|#include <box2d/b2_collision.h>"
      "tests/engine/render/p.cpp|#include <box2d/b2_collision.h>"
      "bench/n.cpp|#include <SDL.h>\n#include <box2d/box2d.h>")
  foreach(entry ${fixture})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${tree}/${path} "${text}\n")
  endforeach()
  set(expected
      "engine/core/a.h: includes engine/time/time.h, but time is above core"
      "engine/core/b.h: includes <fmt/core.h>, but engine/core includes only the standard library"
      "engine/physics/e.cpp: includes engine/ui/ui.h, but ui is above physics"
      "engine/render/f.cpp: includes \"game/battle/gm.h\", but the engine includes only engine/ paths from the root"
      "engine/render/g.cpp: includes box2d/box2d.h, but only engine/physics/ includes Box2D"
      "engine/render/h.cpp: includes \"../time/time.h\", but the engine includes only engine/ paths from the root"
      "engine/time/d.cpp: includes engine/engine.h, the top of the engine"
      "engine/ui/i.cpp: includes SDL.h, but only platform/ includes SDL"
      "engine/wobble/j.h: engine/wobble is not in the order of the subsystems"
      "game/k.cpp: includes SDL.h, but only platform/ includes SDL"
      "tests/engine/render/p.cpp: includes box2d/b2_collision.h, but only engine/physics/ includes Box2D")
  check_tree(${tree} found)
  list(SORT found)
  list(SORT expected)
  if(NOT found STREQUAL expected)
    list(JOIN expected "\n  " e)
    report_and_fail("include_layers: the check did not find what the fixture holds; expected\n  ${e}\nfound" "${found}")
  endif()
  message(STATUS "include_layers: every rule catches its fault and passes the files that keep it")
  return()
endif()

if(NOT IS_DIRECTORY "${SOURCE_DIR}/engine")
  message(FATAL_ERROR "include_layers: SOURCE_DIR (${SOURCE_DIR}) is not the source tree")
endif()
check_tree(${SOURCE_DIR} found)
if(found)
  report_and_fail("include_layers: these includes break the engine's layers (engine/README.md):" "${found}")
endif()
message(STATUS "include_layers: every include keeps to the layers")
