# The install: programs in bin/, the platform's and host's shared libraries
# in lib/vantello/, the title plug-in module in lib/vantello/plugins/ (where
# the editor and the tools look beside their bin/), the frei0r source in
# lib/frei0r-1/, the desktop files in share/; and a Debian package of it
# (cpack -G DEB in the build folder).
set(VT_INSTALL_LIBRARIES lib/vantello)
set(VT_INSTALL_PLUGINS lib/vantello/plugins)
set(VT_INSTALL_FREI0R lib/frei0r-1)

set(vt_installed_programs vantello vantello-render vantello-info vantello-thumbnail)
foreach(program IN LISTS vt_installed_programs)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${VT_INSTALL_LIBRARIES}")
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
set_target_properties(vt_platform vt_host PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS vt_platform vt_host LIBRARY DESTINATION ${VT_INSTALL_LIBRARIES})
set_target_properties(r-azod PROPERTIES INSTALL_RPATH "$ORIGIN/..")
install(TARGETS r-azod LIBRARY DESTINATION ${VT_INSTALL_PLUGINS})
if(TARGET vantello-frei0r)
  install(TARGETS vantello-frei0r LIBRARY DESTINATION ${VT_INSTALL_FREI0R})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/vantello-title.xml DESTINATION share/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/data/vantello.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/vantello.thumbnailer DESTINATION share/thumbnailers)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/vantello)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION share/doc/vantello/examples
        FILES_MATCHING PATTERN "*.vnt")

set(CPACK_PACKAGE_NAME vantello)
set(CPACK_PACKAGE_VENDOR "Vantello")
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Video title designer: editor, renderer, frei0r source, thumbnailer")
set(CPACK_PACKAGE_CONTACT "Vantello developers <vantello@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The libraries the binaries link, as Debian 12 names their packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libfreetype6, libfontconfig1, libharfbuzz0b, libpixman-1-0, libsdl2-2.0-0, libpng16-16, libturbojpeg0, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ffmpeg, melt, fonts-ipafont-gothic")
include(CPack)
