# Installs the build into a scratch prefix and checks the installed tree,
# then runs the launcher twice for a user whose home lies in that prefix.
# Variables: CT_BUILD (build folder), CT_BIN (its show folder), CT_PREFIXE,
# CT_ID (the desktop id).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${CT_PREFIXE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${CT_BUILD}" --prefix "${CT_PREFIXE}"
  RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})")
endif()

set(demo "share/crokaltamba/demo")
set(attendus
  bin/crokaltamba
  bin/crokaltamba-demo
  "${demo}/crokaltamba.ini"
  "${demo}/Typologie pédagogique.txt"
  "${demo}/Titre des menus.txt"
  "${demo}/son/generique.mp4"
  "${demo}/son/buzzer-ketchup.wav"
  "${demo}/son/buzzer-mayo.wav"
  "${demo}/ppt/Nuggets_3.ppsx"
  share/applications/${CT_ID}.desktop
  share/metainfo/${CT_ID}.metainfo.xml
  share/icons/hicolor/256x256/apps/${CT_ID}.png
  share/man/man1/crokaltamba.1.gz
  share/man/man1/crokaltamba-demo.1.gz
  share/doc/crokaltamba/copyright
  share/doc/crokaltamba/changelog.gz)
foreach(video generique intro toss nuggets sel-ou-poivre menus addition crokal-de-la-mort)
  list(APPEND attendus "${demo}/vid/${video}.mp4")
endforeach()
foreach(equipe Ketchup Mayo)
  string(TOLOWER "${equipe}" minuscule)
  foreach(n RANGE 25)
    list(APPEND attendus "${demo}/img/${equipe}/Equipe ${minuscule} compteur ${n} miams.jpg")
  endforeach()
endforeach()
if(EXISTS "${CT_BIN}/font/horseshoeslemonade.ttf")
  list(APPEND attendus "${demo}/font/horseshoeslemonade.ttf")
endif()
foreach(f IN LISTS attendus)
  if(NOT EXISTS "${CT_PREFIXE}/${f}")
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()
# Nothing the program writes at run time is installed with the show.
foreach(f crokaltamba sessions)
  if(EXISTS "${CT_PREFIXE}/${demo}/${f}")
    message(SEND_ERROR "installed by mistake: ${demo}/${f}")
  endif()
endforeach()

# First run (which also shows that both programs were installed executable):
# the sample show and the program land in ~/CrokalTamba, and the
# show check (passed on by the launcher) finds it clean.
set(maison "${CT_PREFIXE}/maison")
set(spectacle "${maison}/CrokalTamba")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=CROKALTAMBA_SPECTACLE "HOME=${maison}"
    "${CT_PREFIXE}/bin/crokaltamba-demo" --check
  RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
if(NOT code EQUAL 0)
  message(SEND_ERROR "first run of the launcher: exit ${code}\n${sortie}\n${erreur}")
endif()
foreach(f crokaltamba crokaltamba.ini "Typologie pédagogique.txt" img/Mayo ppt)
  if(NOT EXISTS "${spectacle}/${f}")
    message(SEND_ERROR "not copied into the user's show: ${f}")
  endif()
endforeach()
string(FIND "${sortie}" "Vérification du spectacle : ${spectacle}/" position)
if(position LESS 0)
  message(SEND_ERROR "the check did not run on the user's show:\n${sortie}")
endif()

# Second run: the teacher's edits stay (the check now reports the unknown
# key), and a program file changed since is brought up to date.
file(APPEND "${spectacle}/crokaltamba.ini" "Inconnue=1\n")
file(WRITE "${spectacle}/crokaltamba" "ancien")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=CROKALTAMBA_SPECTACLE "HOME=${maison}"
    "${CT_PREFIXE}/bin/crokaltamba-demo" --check
  RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreur)
string(FIND "${sortie}" "« Inconnue=1 » : clé inconnue" position)
if(NOT code EQUAL 1 OR position LESS 0)
  message(SEND_ERROR "second run of the launcher: exit ${code}\n${sortie}\n${erreur}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
  "${CT_PREFIXE}/bin/crokaltamba" "${spectacle}/crokaltamba" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(SEND_ERROR "the program in the user's show was not brought up to date")
endif()
