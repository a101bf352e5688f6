# Warning flags applied to every target of the project.
add_library(vt_warnings INTERFACE)
target_compile_options(vt_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX,C>:-Wall -Wextra>
  $<$<AND:$<BOOL:${VT_WERROR}>,$<COMPILE_LANGUAGE:CXX,C>>:-Werror>)
