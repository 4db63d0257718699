# "crokaltamba --version": one line "Crokal Tamba <version>", exit code 0,
# nothing on standard error, and no display needed.
# Variables: CT_PROGRAMME, CT_VERSION; CT_LANCEUR, the command that runs the
# program when it is not native (a Windows build under Wine), a list.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    --unset=QT_QPA_PLATFORM ${CT_LANCEUR} "${CT_PROGRAMME}" --version
  RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
if(NOT code EQUAL 0 OR NOT sortie STREQUAL "Crokal Tamba ${CT_VERSION}\n" OR NOT erreur STREQUAL "")
  message(FATAL_ERROR "crokaltamba --version: exit ${code}\n[${sortie}]\n[${erreur}]")
endif()
