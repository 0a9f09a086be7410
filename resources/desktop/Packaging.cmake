# Included from the top-level list, where CPack must be set up.
# The .deb: `cmake --build build --target package` (or `make package` at the top).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary)
set(CPACK_PACKAGE_VENDOR Tessary)
set(CPACK_PACKAGE_CONTACT "Tessary <dev@tessary.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn English academic vocabulary from flash cards")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tessary)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)  # debug information stays in the build
# Loaded at run time, so not found by the library scan: fonts for every script and emoji,
# the voices, and Qt's platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-open-sans, fonts-noto-color-emoji, fonts-noto-cjk, espeak-ng-data, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dbus-user-session")
include(CPack)
