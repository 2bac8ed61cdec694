# Each layer is one static library built from every source under its folder, so adding
# a file never means editing a list. Component types register themselves from static
# initialisers, so the layers are always linked whole: no self-registering object file
# may be dropped by the linker.
set(LUMENHOLD_LAYERS engine framework game)

function(lumenhold_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE lumenhold_warnings)
  foreach(dependency ${ARG_DEPENDS})
    if(dependency IN_LIST LUMENHOLD_LAYERS)
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dependency}>")
    else()
      target_link_libraries(${name} PUBLIC ${dependency})
    endif()
  endforeach()
endfunction()

function(lumenhold_link_layers target)
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  endforeach()
endfunction()
