# CPack runs this on the staged files. Its own call of dpkg-shlibdeps could not make the web engine optional.

# What is run or loaded at run time, and so shows in no link line.
set(depends
    7zip
    hicolor-icon-theme
    libsecret-1-0
    qt6-image-formats-plugins
    qt6-qpa-plugins
    qt6-translations-l10n
    qt6-wayland
    shared-mime-info
    xdg-utils
)
# Without a CJK font the Chinese translations, and names decoded from the East Asian encodings, show as empty boxes.
set(recommends
    ca-certificates
    "default-dbus-session-bus | dbus-session-bus"
    desktop-file-utils
    fonts-noto-cjk
    # Qt's own dialogs otherwise, on GNOME too. There Qt picks the GTK theme by itself, and the portal's only when
    # QT_QPA_PLATFORMTHEME names it.
    "qt6-gtk-platformtheme | qt6-xdgdesktopportal-platformtheme"
)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS gnome-keyring)

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE binaries "${stage}/*/bin/*" "${stage}/*/lib/*")
file(GLOB_RECURSE webModule "${stage}/*/libVelmoWeb.so")
list(REMOVE_ITEM binaries "${webModule}")

# dpkg-shlibdeps wants a source package around it, and resolves $ORIGIN only below a folder that holds DEBIAN.
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/debian/control" "")
file(MAKE_DIRECTORY "${stage}/DEBIAN")
# Only the file manager loads the plug-in, and it brings its own library.
execute_process(
    COMMAND dpkg-shlibdeps -O --warnings=0 -xlibnautilus-extension4 -dDepends ${binaries} -dRecommends "${webModule}"
    WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
    OUTPUT_VARIABLE linked
    COMMAND_ERROR_IS_FATAL ANY
)
file(REMOVE_RECURSE "${stage}/DEBIAN")

string(REGEX MATCH "shlibs:Depends=([^\n]+)" line "${linked}")
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${CMAKE_MATCH_1} ${depends})
string(REGEX MATCH "shlibs:Recommends=([^\n]+)" line "${linked}")
string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS ${CMAKE_MATCH_1} ${recommends})
