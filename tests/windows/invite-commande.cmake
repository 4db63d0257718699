# "crokaltamba --check" and "--version" typed in a command prompt (cmd /c,
# under Wine): the prompt runs crokaltamba.com, the console companion, which
# waits for crokaltamba.exe; the report comes out in the prompt and the exit
# code is the program's: 1 for a show with problems (here a folder with no
# show at all), 2 for a folder that does not exist, 0 for "--version".
# Variables: CT_LANCEUR (lance-wine.sh, its prefix and DLL folders, a list),
# CT_DOSSIER (the deployed folder), CT_VERSION, CT_TRAVAIL (a scratch folder).
cmake_minimum_required(VERSION 3.25)

function(chemin_windows chemin sortie)
  string(REPLACE "/" "\\" chemin "${chemin}")
  set(${sortie} "Z:${chemin}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${CT_TRAVAIL}")
file(MAKE_DIRECTORY "${CT_TRAVAIL}/sans-spectacle")
chemin_windows("${CT_DOSSIER}/crokaltamba.com" compagnon)
chemin_windows("${CT_TRAVAIL}/sans-spectacle" vide)
chemin_windows("${CT_TRAVAIL}/absent" absent)

function(invite attendu motif flux)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      ${CT_LANCEUR} cmd /c "${compagnon}" ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
  if(flux STREQUAL "sortie")
    set(texte "${sortie}")
  else()
    set(texte "${erreur}")
  endif()
  if(NOT code EQUAL attendu OR NOT texte MATCHES "${motif}")
    message(FATAL_ERROR "cmd /c crokaltamba.com ${ARGN}: exit ${code} (expected ${attendu}), "
      "${flux} should match [${motif}]\n--- stdout:\n${sortie}\n--- stderr:\n${erreur}")
  endif()
endfunction()

invite(0 "^Crokal Tamba ${CT_VERSION}\r?\n$" sortie --version)
invite(1 "crokaltamba\\.ini" sortie --check "${vide}")
invite(2 "Dossier introuvable" erreur --check "${absent}")
