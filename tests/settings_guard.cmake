# The settings guard of the test run: `prepare` makes the empty HOME and
# configuration folders every test starts with; `check` fails, naming them,
# when any test left a file in them (it would have written the person's own).
if(STEP STREQUAL "prepare")
  file(REMOVE_RECURSE ${GUARD})
  file(MAKE_DIRECTORY ${GUARD}/home ${GUARD}/config)
elseif(STEP STREQUAL "check")
  file(GLOB_RECURSE written LIST_DIRECTORIES false ${GUARD}/*)
  if(written)
    string(REPLACE ";" "\n  " listed "${written}")
    message(FATAL_ERROR "tests wrote outside their own folders:\n  ${listed}")
  endif()
else()
  message(FATAL_ERROR "settings_guard.cmake: STEP must be prepare or check")
endif()
