# In the build type Sanitize every program gets the sanitizers' run-time
# options built in (SanitizerOptionen.cpp): leaks are not reported, the first
# finding ends the program with a stack trace, and a finding inside Qt or a
# system library may be suppressed in sanitizer-suppressions.txt.
function(trambel_sanitizer_options)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    return()
  endif()
  add_library(sanitizer_optionen OBJECT ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptionen.cpp)
  target_compile_definitions(sanitizer_optionen PRIVATE
    TRAMBEL_UBSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/sanitizer-suppressions.txt")
  _trambel_targets_below(${PROJECT_SOURCE_DIR} all)
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${t} PRIVATE $<TARGET_OBJECTS:sanitizer_optionen>)
    endif()
  endforeach()
endfunction()
