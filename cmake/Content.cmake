# The build folder sees the source content through a link, so edits to scenes and texts
# need no build step; generated content (sounds) is written beside it into "generated".
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/content" "${CMAKE_BINARY_DIR}/content" SYMBOLIC)
set(LUMENHOLD_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated" CACHE INTERNAL "")
file(MAKE_DIRECTORY "${LUMENHOLD_GENERATED_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content/" DESTINATION share/lumenhold/content)
install(DIRECTORY "${LUMENHOLD_GENERATED_DIR}/" DESTINATION share/lumenhold/generated)
