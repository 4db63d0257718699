# Cross build for 64-bit Windows (cmake/mingw-w64.cmake, Qt from
# CROKALTAMBA_QT_WINDOWS):
# - every Windows program that CTest runs goes through scripts/lance-wine.sh,
#   with one Wine prefix for the build folder (wine/), made by the first
#   program that needs it;
# - "cmake --install" lays out one folder: crokaltamba.exe, crokaltamba.ini
#   and the sample show beside it (data/CMakeLists.txt), the Qt DLLs and
#   plug-ins it uses, the MinGW runtime DLLs, Qt's French translations and a
#   qt.conf that points Qt there;
# - the target "deploiement-windows" makes that folder in
#   ${CT_DEPLOIEMENT_WINDOWS}; "paquets-windows" builds what is handed out.

set(CT_MINGW_DLL_DIRS
  "/usr/lib/gcc/x86_64-w64-mingw32/12-posix"
  "/usr/x86_64-w64-mingw32/lib")
set(CT_WINE_PREFIXE "${CMAKE_BINARY_DIR}/wine")
list(JOIN CT_MINGW_DLL_DIRS ":" ct_dlls_mingw)
set(CT_LANCE_WINE "${CMAKE_SOURCE_DIR}/scripts/lance-wine.sh")
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${CT_LANCE_WINE};${CT_WINE_PREFIXE};${CT_QT_WINDOWS}/bin:${ct_dlls_mingw}")

# Qt's French translations (the standard dialogs' buttons), from Debian's
# qt6-translations-l10n: they do not depend on the platform.
set(CT_TRADUCTIONS_QT "/usr/share/qt6/translations" CACHE PATH
  "Folder of Qt's .qm translations (Debian's qt6-translations-l10n)")

set(CT_DEPLOIEMENT_WINDOWS "${CMAKE_BINARY_DIR}/deploiement/crokaltamba"
  CACHE INTERNAL "The Windows program's folder, made by the target deploiement-windows")

# Runtime files, installed beside crokaltamba.exe.
foreach(module Core Gui Widgets Network Multimedia MultimediaWidgets)
  install(FILES "${CT_QT_WINDOWS}/bin/Qt6${module}.dll" DESTINATION .)
endforeach()
install(FILES
    "${CT_QT_WINDOWS}/plugins/platforms/qwindows.dll"
    "${CT_QT_WINDOWS}/plugins/platforms/qoffscreen.dll"
  DESTINATION platforms)
install(DIRECTORY "${CT_QT_WINDOWS}/plugins/styles" "${CT_QT_WINDOWS}/plugins/imageformats"
    "${CT_QT_WINDOWS}/plugins/multimedia"
  DESTINATION . FILES_MATCHING PATTERN "*.dll")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  find_file(CT_DLL_${dll} ${dll} PATHS ${CT_MINGW_DLL_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT CT_DLL_${dll})
    message(FATAL_ERROR "${dll} not found in ${CT_MINGW_DLL_DIRS} (Debian package g++-mingw-w64-x86-64-posix)")
  endif()
  install(FILES "${CT_DLL_${dll}}" DESTINATION .)
endforeach()
foreach(catalogue qtbase_fr qt_fr qtmultimedia_fr)
  if(NOT EXISTS "${CT_TRADUCTIONS_QT}/${catalogue}.qm")
    message(FATAL_ERROR "${CT_TRADUCTIONS_QT}/${catalogue}.qm not found (Debian package qt6-translations-l10n)")
  endif()
  install(FILES "${CT_TRADUCTIONS_QT}/${catalogue}.qm" DESTINATION translations)
endforeach()
# Without it Qt takes the folder above its DLLs for its own prefix.
install(FILES "${CMAKE_SOURCE_DIR}/cmake/qt.conf" DESTINATION .)

# The folder itself, made afresh (nothing left from an earlier build).
add_custom_target(deploiement-windows
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${CT_DEPLOIEMENT_WINDOWS}"
  COMMAND "${CMAKE_COMMAND}" --install "${CMAKE_BINARY_DIR}" --prefix "${CT_DEPLOIEMENT_WINDOWS}"
  COMMENT "Windows: the program's folder in ${CT_DEPLOIEMENT_WINDOWS}"
  VERBATIM)
# What is handed out is built by this target (the build preset of the same name).
add_custom_target(paquets-windows)
add_dependencies(paquets-windows deploiement-windows)

# After all the tests are declared: the deployed program's own tests.
function(ct_windows_tests)
  if(NOT TARGET crokaltamba)
    return()
  endif()
  add_dependencies(deploiement-windows crokaltamba demo_show)
  if(NOT CT_BUILD_TESTS)
    return()
  endif()
  add_test(NAME windows/deploiement
    COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target deploiement-windows)
  set_tests_properties(windows/deploiement PROPERTIES FIXTURES_SETUP deploiement_windows)
  # Run as the teacher runs it: from the deployed folder, nothing else on the
  # DLL search path.
  set(exe "${CT_DEPLOIEMENT_WINDOWS}/crokaltamba.exe")
  add_test(NAME windows/version
    COMMAND "${CMAKE_COMMAND}" "-DCT_PROGRAMME=${exe}"
      "-DCT_LANCEUR=${CT_LANCE_WINE};${CT_WINE_PREFIXE};${CT_DEPLOIEMENT_WINDOWS}"
      -DCT_VERSION=${PROJECT_VERSION} -P "${CMAKE_SOURCE_DIR}/tests/installation/VerifieVersion.cmake")
  add_test(NAME windows/verification-show
    COMMAND "${CT_LANCE_WINE}" "${CT_WINE_PREFIXE}" "${CT_DEPLOIEMENT_WINDOWS}" "${exe}" --check)
  # From a command prompt, through the console companion crokaltamba.com.
  add_test(NAME windows/invite-commande
    COMMAND "${CMAKE_COMMAND}"
      "-DCT_LANCEUR=${CT_LANCE_WINE};${CT_WINE_PREFIXE};${CT_DEPLOIEMENT_WINDOWS}"
      "-DCT_DOSSIER=${CT_DEPLOIEMENT_WINDOWS}" -DCT_VERSION=${PROJECT_VERSION}
      "-DCT_TRAVAIL=${CMAKE_BINARY_DIR}/tests/invite-commande"
      -P "${CMAKE_SOURCE_DIR}/tests/windows/invite-commande.cmake")
  set_tests_properties(windows/version windows/verification-show windows/invite-commande
    PROPERTIES FIXTURES_REQUIRED deploiement_windows ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # On the test X server with the windows platform plug-in, sound through
  # Wine's PulseAudio driver; a Wine prefix of its own (tests/windows/).
  add_test(NAME windows/ecran-x11
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/ecran-x11.sh" "${CT_LANCE_WINE}"
      "${CMAKE_BINARY_DIR}/wine-x11" "${CT_DEPLOIEMENT_WINDOWS}"
      "${CMAKE_BINARY_DIR}/tests/artefacts-ecran-x11")
  # Ten starts and quits in a row there: each run ends by itself.
  add_test(NAME windows/quitte-x11
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/ecran-x11.sh" "${CT_LANCE_WINE}"
      "${CMAKE_BINARY_DIR}/wine-x11" "${CT_DEPLOIEMENT_WINDOWS}"
      "${CMAKE_BINARY_DIR}/tests/artefacts-quitte-x11" 10)
  # On a Windows without Media Foundation (Wine's mf, mfplat and evr disabled).
  add_test(NAME windows/sans-media-foundation
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/ecran-x11.sh" "${CT_LANCE_WINE}"
      "${CMAKE_BINARY_DIR}/wine-x11" "${CT_DEPLOIEMENT_WINDOWS}"
      "${CMAKE_BINARY_DIR}/tests/artefacts-sans-media-foundation" sans-media-foundation)
  # A portable copy in a folder that cannot be written.
  add_test(NAME windows/dossier-protege
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/ecran-x11.sh" "${CT_LANCE_WINE}"
      "${CMAKE_BINARY_DIR}/wine-x11" "${CT_DEPLOIEMENT_WINDOWS}"
      "${CMAKE_BINARY_DIR}/tests/artefacts-dossier-protege" dossier-protege)
  # A show on a stick that comes back under another drive letter.
  add_test(NAME windows/deux-lettres
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/ecran-x11.sh" "${CT_LANCE_WINE}"
      "${CMAKE_BINARY_DIR}/wine-x11" "${CT_DEPLOIEMENT_WINDOWS}"
      "${CMAKE_BINARY_DIR}/tests/artefacts-deux-lettres" deux-lettres)
  set_tests_properties(windows/ecran-x11 windows/quitte-x11 windows/sans-media-foundation
    windows/dossier-protege windows/deux-lettres PROPERTIES
    FIXTURES_REQUIRED deploiement_windows TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  # The console at 144 dpi (Windows' 150 %) on a full-HD X screen, in a Wine
  # prefix of its own set to that DPI.
  if(TARGET tst_ecranportable)
    add_test(NAME windows/ecran-144dpi
      COMMAND bash "${CMAKE_SOURCE_DIR}/tests/windows/ecran-144dpi.sh" "${CT_LANCE_WINE}"
        "${CMAKE_BINARY_DIR}/wine-144dpi" "${CT_QT_WINDOWS}/bin:${ct_dlls_mingw}"
        "$<TARGET_FILE:tst_ecranportable>" "${CMAKE_BINARY_DIR}/tests/artefacts-ecran-144dpi")
    set_tests_properties(windows/ecran-144dpi PROPERTIES
      TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  endif()
  # The WASAPI output on an 8-channel default output and after the default
  # output changed during the game; the same prefix, one at a time.
  add_test(NAME windows/peripheriques-son
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/e2e/peripheriques-son.sh" wine
      "${CT_DEPLOIEMENT_WINDOWS}" "${CMAKE_BINARY_DIR}/tests/artefacts-son"
      "${CT_LANCE_WINE}" "${CMAKE_BINARY_DIR}/wine-x11")
  set_tests_properties(windows/peripheriques-son PROPERTIES
    FIXTURES_REQUIRED deploiement_windows TIMEOUT 600 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL ct_windows_tests)
