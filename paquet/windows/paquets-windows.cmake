# Makes what a Windows teacher downloads, from the deployed folder (the
# program, its DLLs and plug-ins, the sample show beside it and a clean copy
# of that show in exemple/):
# - crokaltamba-<version>-windows-setup.exe, the installer (makensis, from
#   crokaltamba.nsi);
# - crokaltamba-<version>-windows-portable.zip, the folder as it is.
# Both are made from a copy of the folder whose programs and DLLs are stripped
# of their debugging information (with STRIP, when given): the deployed
# folder keeps it for the tests, a teacher downloads a quarter of the size.
# Both are written under a temporary name and renamed into place, and made
# again only when a deployed file, the installer script or this file is newer
# than them.
#
# cmake -DDEPLOIEMENT=<folder> -DSORTIE=<folder> -DVERSION=<x.y.z>
#       -DEDITEUR=<publisher> -DMAKENSIS=<makensis> [-DSTRIP=<strip>]
#       -P paquets-windows.cmake
cmake_minimum_required(VERSION 3.25)

foreach(v IN ITEMS DEPLOIEMENT SORTIE VERSION EDITEUR MAKENSIS)
  if(NOT DEFINED ${v} OR "${${v}}" STREQUAL "")
    message(FATAL_ERROR "paquets-windows: ${v} is not given")
  endif()
endforeach()
if(NOT EXISTS "${DEPLOIEMENT}/crokaltamba.exe")
  message(FATAL_ERROR "paquets-windows: ${DEPLOIEMENT}/crokaltamba.exe is missing: deploy first")
endif()
set(NSI "${CMAKE_CURRENT_LIST_DIR}/crokaltamba.nsi")
set(INSTALLEUR "${SORTIE}/crokaltamba-${VERSION}-windows-setup.exe")
set(ZIP "${SORTIE}/crokaltamba-${VERSION}-windows-portable.zip")
set(LISTES "${SORTIE}/paquets-windows")

# The show: the settings, the two catalogues and the media folders. The
# teacher edits them; an update writes them only where they are missing.
# Everything else is the program (the clean copy exemple/ included: an update
# brings the new sample). sessions/ holds the teacher's memos: never
# shipped.
set(SPECTACLE "crokaltamba.ini" "Titre des menus.txt" "Typologie pédagogique.txt"
  son vid img ppt font)

file(GLOB_RECURSE FICHIERS LIST_DIRECTORIES false RELATIVE "${DEPLOIEMENT}" "${DEPLOIEMENT}/*")
list(FILTER FICHIERS EXCLUDE REGEX "^sessions/")
list(SORT FICHIERS)

# Up to date?
set(A_FAIRE FALSE)
foreach(f IN ITEMS "${INSTALLEUR}" "${ZIP}")
  if(NOT EXISTS "${f}")
    set(A_FAIRE TRUE)
  endif()
  foreach(source IN ITEMS "${NSI}" "${CMAKE_CURRENT_LIST_FILE}" ${FICHIERS})
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${DEPLOIEMENT}/${source}")
    endif()
    if("${source}" IS_NEWER_THAN "${f}")
      set(A_FAIRE TRUE)
    endif()
  endforeach()
endforeach()
if(NOT A_FAIRE)
  message(STATUS "paquets-windows: ${INSTALLEUR} and ${ZIP} are up to date")
  return()
endif()

# The copy that is handed out.
set(DOSSIER "${LISTES}/crokaltamba")
file(REMOVE_RECURSE "${DOSSIER}")
file(MAKE_DIRECTORY "${DOSSIER}")
foreach(rel IN LISTS FICHIERS)
  get_filename_component(dossier "${DOSSIER}/${rel}" DIRECTORY)
  file(COPY "${DEPLOIEMENT}/${rel}" DESTINATION "${dossier}")
  if(STRIP AND rel MATCHES "\\.(exe|com|dll)$")
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${DOSSIER}/${rel}" RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "paquets-windows: ${STRIP} ${rel} failed (${code})")
    endif()
  endif()
endforeach()

# A file name inside an NSIS string in double quotes.
function(nsis_chaine texte sortie)
  string(REPLACE "$" "$$" texte "${texte}")
  string(REPLACE "\"" "$\\\"" texte "${texte}")
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

set(PROGRAMME "")
set(SHOW "")
set(DESINSTALLE "")
set(DOSSIERS_PROGRAMME "")
set(TAILLE 0)
set(DOSSIER_PROGRAMME "-")
set(DOSSIER_SHOW "-")
foreach(rel IN LISTS FICHIERS)
  file(SIZE "${DOSSIER}/${rel}" octets)
  math(EXPR TAILLE "${TAILLE} + ${octets}")
  get_filename_component(dossier "${rel}" DIRECTORY)
  string(REPLACE "/" "\\" dossier_win "${dossier}")
  string(REPLACE "/" "\\" rel_win "${rel}")
  nsis_chaine("${dossier_win}" dossier_win)
  nsis_chaine("${rel_win}" rel_win)
  nsis_chaine("${DOSSIER}/${rel}" source)
  set(cible "$INSTDIR")
  if(NOT dossier STREQUAL "")
    string(APPEND cible "\\${dossier_win}")
  endif()
  string(REGEX REPLACE "/.*" "" premier "${rel}")
  if(premier IN_LIST SPECTACLE)
    if(NOT dossier STREQUAL DOSSIER_SHOW)
      string(APPEND SHOW "SetOutPath \"${cible}\"\n")
      set(DOSSIER_SHOW "${dossier}")
    endif()
    string(APPEND SHOW "File \"${source}\"\n")
  else()
    if(NOT dossier STREQUAL DOSSIER_PROGRAMME)
      string(APPEND PROGRAMME "SetOutPath \"${cible}\"\n")
      set(DOSSIER_PROGRAMME "${dossier}")
      # The folder and those above it, emptied then removed by the uninstaller.
      while(NOT dossier STREQUAL "")
        list(APPEND DOSSIERS_PROGRAMME "${dossier}")
        get_filename_component(dossier "${dossier}" DIRECTORY)
      endwhile()
    endif()
    string(APPEND PROGRAMME "File \"${source}\"\n")
    string(APPEND DESINSTALLE "Delete \"$INSTDIR\\${rel_win}\"\n")
  endif()
endforeach()
if(SHOW STREQUAL "")
  message(FATAL_ERROR "paquets-windows: no sample show in ${DEPLOIEMENT}")
endif()
# The clean copy of the sample, which the workshop puts back on request.
foreach(f IN ITEMS "crokaltamba.ini" "Titre des menus.txt" "Typologie pédagogique.txt")
  if(NOT "exemple/${f}" IN_LIST FICHIERS)
    message(FATAL_ERROR "paquets-windows: no clean copy of the sample show (exemple/${f}) in ${DEPLOIEMENT}")
  endif()
endforeach()
# Deepest folders first.
list(REMOVE_DUPLICATES DOSSIERS_PROGRAMME)
list(SORT DOSSIERS_PROGRAMME)
list(REVERSE DOSSIERS_PROGRAMME)
foreach(dossier IN LISTS DOSSIERS_PROGRAMME)
  string(REPLACE "/" "\\" dossier_win "${dossier}")
  nsis_chaine("${dossier_win}" dossier_win)
  string(APPEND DESINSTALLE "RMDir \"$INSTDIR\\${dossier_win}\"\n")
endforeach()
math(EXPR TAILLE_KIO "(${TAILLE} + 1023) / 1024")

file(MAKE_DIRECTORY "${LISTES}")
file(WRITE "${LISTES}/programme.nsh" "${PROGRAMME}")
file(WRITE "${LISTES}/spectacle.nsh" "${SHOW}")
file(WRITE "${LISTES}/desinstalle.nsh" "${DESINSTALLE}")

# The installer.
file(REMOVE "${INSTALLEUR}.tmp")
execute_process(
  COMMAND "${MAKENSIS}" -V2 -INPUTCHARSET UTF8 -NOCD
          "-DVERSION=${VERSION}" "-DEDITEUR=${EDITEUR}" "-DTAILLE_KIO=${TAILLE_KIO}"
          "-DLISTES=${LISTES}" "-DSORTIE=${INSTALLEUR}.tmp" "${NSI}"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  file(REMOVE "${INSTALLEUR}.tmp")
  message(FATAL_ERROR "paquets-windows: makensis failed (${code})")
endif()
file(RENAME "${INSTALLEUR}.tmp" "${INSTALLEUR}")

# The portable folder: its files at the root of the archive, so
# that "Extract all" makes one folder that runs from anywhere.
file(REMOVE "${ZIP}.tmp")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}.tmp" --format=zip -- ${FICHIERS}
  WORKING_DIRECTORY "${DOSSIER}"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  file(REMOVE "${ZIP}.tmp")
  message(FATAL_ERROR "paquets-windows: the portable zip failed (${code})")
endif()
file(RENAME "${ZIP}.tmp" "${ZIP}")

file(SIZE "${INSTALLEUR}" octets_installeur)
file(SIZE "${ZIP}" octets_zip)
math(EXPR kio_installeur "${octets_installeur} / 1024")
math(EXPR kio_zip "${octets_zip} / 1024")
message(STATUS "paquets-windows: ${INSTALLEUR} (${kio_installeur} KiB), "
  "${ZIP} (${kio_zip} KiB), ${TAILLE_KIO} KiB installed")
