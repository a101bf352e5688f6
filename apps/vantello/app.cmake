# vantello: the editor host; its shell lives in host/shell, the title
# plug-in is loaded from the plug-in folder (the build's bin/ by default).
target_link_libraries(vantello PRIVATE vt_host_shell)
add_dependencies(vantello r-azod)
