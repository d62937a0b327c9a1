# Fails when a source under src/ includes a header from a layer above its own. The layers, from
# the bottom: engine, core, stats, framework, games, menu, content, platform, app. Each may include
# its own layer and those below it, never one above.
#   cmake -DSRC=<src folder> -P check_layers.cmake
set(layers engine core stats framework games menu content platform app)

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
foreach(source ${sources})
  string(REGEX MATCH "^[a-z_]+" from ${source})
  list(FIND layers ${from} fromRank)
  if(fromRank LESS 0)
    list(APPEND faults "${source}: the folder ${from} is in no layer")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" to "${line}")
    list(FIND layers ${to} toRank)
    if(toRank GREATER fromRank)
      string(STRIP "${line}" line)
      list(APPEND faults "${source} (${from}) includes upward: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes that run upward:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "layers: ${count} files, every include runs down")
