# Install rules, laid out as Debian lays out games, and the Debian package (cpack -G DEB, which
# scripts/package runs on the release build):
#   PREFIX/games/hollowmere                       the program
#   PREFIX/share/games/hollowmere/                the content (generated and authored)
#   PREFIX/share/applications/ID.desktop          the menu entry
#   PREFIX/share/icons/hicolor/NxN/apps/hollowmere.png
#   PREFIX/share/metainfo/ID.metainfo.xml         the software centres' entry
#   PREFIX/share/man/man6/hollowmere.6.gz
#   PREFIX/share/doc/hollowmere/copyright, changelog.gz
# The program finds its content at ../share/games/hollowmere from its own folder, so the tree
# works wherever it is unpacked.

# The owner's choices. The domain is the placeholder that content/settings.json's store link uses
# too; the application id is the reverse of it, as desktop entries and AppStream ask.
set(HM_APP_ID "invalid.hollowmere.Hollowmere" CACHE STRING "Desktop entry and AppStream id")
set(HM_HOMEPAGE "https://hollowmere.invalid/" CACHE STRING "The game's homepage")
set(HM_MAINTAINER "Hollowmere developers <packages@hollowmere.invalid>" CACHE STRING
  "The Debian package's maintainer")
# Where the homepage keeps the screenshots that scripts/package takes (AppStream links them).
set(HM_SCREENSHOT_URL "${HM_HOMEPAGE}screenshots" CACHE STRING "Folder URL of the screenshots")
set(HM_RELEASE_DATE "2027-01-03")

# The fonts the desktop game draws with (backends/sdl/FontChain.cpp): the package depends on
# their Debian packages, and the notices name them.
set(HM_DESKTOP_FONTS
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf
  /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf)
set(HM_FONT_PACKAGES "fonts-noto-cjk, fonts-nanum")
# Libraries whose headers are compiled into the program: nlohmann::json and CLI11 are
# header-only, and spdlog's and fmt's templates are instantiated in it beside their shared
# libraries. The shared libraries it links are found from the program itself.
set(HM_HEADER_PACKAGES nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev)

set(HM_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The notices of the desktop build, from the program's linked libraries and the installed
# Debian copyright files, written into the content (which the Licences panel reads and the
# install copies). The sanitizer build links its runtimes too and is never shipped: it keeps
# what the other builds wrote.
if(NOT HM_SANITIZE)
  set(HM_NOTICES ${PROJECT_SOURCE_DIR}/content/Resources/Notices.txt)
  set(HM_NOTICES_FONT_ARGS)
  foreach(font IN LISTS HM_DESKTOP_FONTS)
    list(APPEND HM_NOTICES_FONT_ARGS --font ${font})
  endforeach()
  add_custom_command(
    OUTPUT ${HM_NOTICES}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/notices desktop
            --program $<TARGET_FILE:hollowmere> --headers ${HM_HEADER_PACKAGES}
            ${HM_NOTICES_FONT_ARGS} --out ${HM_NOTICES}
    DEPENDS hollowmere ${PROJECT_SOURCE_DIR}/scripts/notices
    COMMENT "Writing the notices of the third-party components"
    VERBATIM)
  add_custom_target(notices ALL DEPENDS ${HM_NOTICES})
endif()

# Icons, drawn by the content generator from the menu's background.
set(HM_ICON_SIZES 48 64 128 256 512)
set(HM_ICON_FILES)
foreach(size IN LISTS HM_ICON_SIZES)
  list(APPEND HM_ICON_FILES ${HM_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/hollowmere.png)
endforeach()
add_custom_command(
  OUTPUT ${HM_ICON_FILES}
  COMMAND hollowmere-content icons --out ${HM_PACKAGING_DIR}/icons --name hollowmere --seed 1
  DEPENDS hollowmere-content
  COMMENT "Drawing the application icons"
  VERBATIM)

# The manual page, compressed as Debian keeps them (no time stamp, so the bytes repeat).
add_custom_command(
  OUTPUT ${HM_PACKAGING_DIR}/hollowmere.6.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/hollowmere.6 > ${HM_PACKAGING_DIR}/hollowmere.6.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/hollowmere.6
  VERBATIM)
add_custom_command(
  OUTPUT ${HM_PACKAGING_DIR}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${HM_PACKAGING_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
# The package's copyright file: the game's own files and the third-party files it ships.
add_custom_command(
  OUTPUT ${HM_PACKAGING_DIR}/copyright
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/notices copyright
          --headers ${HM_HEADER_PACKAGES} --homepage ${HM_HOMEPAGE} --contact ${HM_MAINTAINER}
          --out ${HM_PACKAGING_DIR}/copyright
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/notices
  VERBATIM)
add_custom_target(packaging-files ALL DEPENDS ${HM_ICON_FILES}
  ${HM_PACKAGING_DIR}/hollowmere.6.gz ${HM_PACKAGING_DIR}/changelog.gz
  ${HM_PACKAGING_DIR}/copyright)

configure_file(${PROJECT_SOURCE_DIR}/packaging/hollowmere.metainfo.xml.in
  ${HM_PACKAGING_DIR}/${HM_APP_ID}.metainfo.xml @ONLY)

include(GNUInstallDirs)
install(TARGETS hollowmere RUNTIME DESTINATION games)
# The compiler's version notes that the C runtime's start files bring in serve no one at run
# time; Debian's packaging tools remove them too.
if(CMAKE_OBJCOPY)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/hollowmere\" COMMAND_ERROR_IS_FATAL ANY)")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/games/hollowmere
  PATTERN .gitignore EXCLUDE)
# The menu entry runs the program where this install puts it.
install(CODE "
  set(HM_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/games/hollowmere\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/hollowmere.desktop.in\"
    \"${HM_PACKAGING_DIR}/${HM_APP_ID}.desktop\" @ONLY)")
install(FILES ${HM_PACKAGING_DIR}/${HM_APP_ID}.desktop DESTINATION share/applications)
foreach(size IN LISTS HM_ICON_SIZES)
  install(FILES ${HM_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/hollowmere.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HM_PACKAGING_DIR}/${HM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${HM_PACKAGING_DIR}/hollowmere.6.gz DESTINATION share/man/man6)
install(FILES ${HM_PACKAGING_DIR}/copyright ${HM_PACKAGING_DIR}/changelog.gz
  DESTINATION share/doc/hollowmere)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hollowmere)
set(CPACK_PACKAGE_VERSION ${HM_APP_VERSION})
set(CPACK_PACKAGE_VENDOR "Hollowmere developers")
set(CPACK_PACKAGE_CONTACT ${HM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-tap horror puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Every stage of Hollowmere is a picture of a haunted place in which something\n\
is wrong, and the player has exactly one tap to find it. A right answer shows\n\
the scene up close while its story is typed out; a wrong one offers a retry.\n\
The record screen keeps every stage reached. Texts in ten languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_SOURCE_DIR}/build/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HM_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HM_HOMEPAGE})
# The libraries' packages from dpkg-shlibdeps, and the fonts the game draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${HM_FONT_PACKAGES})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
