# find_package(sqeq): the imported targets sqeq::static, the static
# library, and, where it is installed, sqeq::shared; sqeq::sqeq is the
# shared one where there is one, else the static one.
include("${CMAKE_CURRENT_LIST_DIR}/sqeqTargets.cmake")
if(NOT TARGET sqeq::sqeq)
  add_library(sqeq::sqeq INTERFACE IMPORTED)
  if(TARGET sqeq::shared)
    set_target_properties(sqeq::sqeq PROPERTIES INTERFACE_LINK_LIBRARIES sqeq::shared)
  else()
    set_target_properties(sqeq::sqeq PROPERTIES INTERFACE_LINK_LIBRARIES sqeq::static)
  endif()
endif()
