; The Windows installer: Crokal Tamba for the current user only, without
; administrator rights, in the user's local programs folder, with the sample
; show beside the executable (the program reads its show from its own
; folder). Made by paquets-windows.cmake, which lists the deployed files and
; passes:
;   VERSION       the program's version (1.2.3)
;   EDITEUR       the publisher shown among the installed apps
;   TAILLE_KIO    the installed size, in KiB
;   LISTES        the folder of the generated file lists:
;                 programme.nsh (program files, always replaced),
;                 spectacle.nsh (show files, written only when absent),
;                 desinstalle.nsh (what the uninstaller deletes: the program)
;   SORTIE        the installer to write
; An update or a reinstall replaces the program and keeps the show that the
; teacher has edited; the uninstaller removes the program and leaves the show
; and the memos (sessions\) where they are.

; A 64-bit installer for a 64-bit program (and Wine without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define NOM "Crokal Tamba"
!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\CrokalTamba"
!define DESINSTALLEUR "desinstaller.exe"
!define RACCOURCI "$SMPROGRAMS\${NOM}.lnk"

Name "${NOM}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\${NOM}"
; An update goes where the previous version is.
InstallDirRegKey HKCU "${CLE}" "InstallLocation"
BrandingText "${NOM} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${NOM} ${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${EDITEUR}"

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Cet assistant installe ${NOM} ${VERSION} pour vous seul, dans votre dossier personnel : aucun droit d'administrateur n'est nécessaire.$\r$\n$\r$\nLe spectacle d'exemple est installé à côté du programme. Si ${NOM} est déjà installé, le programme est remplacé et votre spectacle, tel que vous l'avez modifié, est gardé.$\r$\n$\r$\nCliquez sur Suivant pour continuer."
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Le programme et son spectacle (réglages crokaltamba.ini, catalogues, dossiers son, vid, img, ppt, font) seront installés dans ce dossier, où vous les modifierez ; vos mémos iront dans son sous-dossier sessions."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\crokaltamba.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer ${NOM}"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Ouvrir le dossier du spectacle"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Le programme ${NOM} va être retiré. Votre spectacle (crokaltamba.ini, catalogues, dossiers son, vid, img, ppt, font) et vos mémos (dossier sessions) restent dans ce dossier : effacez-les vous-même si vous n'en voulez plus."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

; The program must not be running: Windows does not let a running program's
; files be replaced or deleted, and an update or an uninstallation would stop
; halfway. Asked again until it is closed; cancelled, or in silent mode,
; nothing is changed and the exit code is 2.
!macro VERIFIE_FERME PREFIXE
Function ${PREFIXE}VerifieFerme
  ${If} ${FileExists} "$INSTDIR\crokaltamba.exe"
  essaie:
    ClearErrors
    FileOpen $1 "$INSTDIR\crokaltamba.exe" a
    ${If} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${NOM} est ouvert : fermez-le, puis cliquez sur Réessayer." /SD IDCANCEL IDRETRY essaie
      SetErrorLevel 2
      Quit
    ${EndIf}
    FileClose $1
  ${EndIf}
FunctionEnd
!macroend
!insertmacro VERIFIE_FERME ""
!insertmacro VERIFIE_FERME "un."

Section "Crokal Tamba"
  Call VerifieFerme
  SetShellVarContext current

  ; An installed version is removed first through its own uninstaller, run
  ; in place (_?=) and waited for: program files that the new version no
  ; longer has do not stay behind, only one installation stays registered,
  ; and the show is kept as always. Run in place, the uninstaller cannot
  ; delete itself: done here, and its folder removed if nothing is left.
  ReadRegStr $0 HKCU "${CLE}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${DESINSTALLEUR}"
    DetailPrint "Retrait de la version installée dans $0 (le spectacle est gardé)"
    ExecWait '"$0\${DESINSTALLEUR}" /S _?=$0'
    Delete "$0\${DESINSTALLEUR}"
    RMDir "$0"
  ${EndIf}

  ; The program: always replaced.
  SetOverwrite on
  !include /CHARSET=UTF8 "${LISTES}/programme.nsh"
  ; The show: the teacher's copy is never overwritten.
  SetOverwrite off
  !include /CHARSET=UTF8 "${LISTES}/spectacle.nsh"
  SetOverwrite on

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${DESINSTALLEUR}"
  ; Started from the menu, the program runs in its own folder.
  CreateShortcut "${RACCOURCI}" "$INSTDIR\crokaltamba.exe" "" "$INSTDIR\crokaltamba.exe" 0 \
    SW_SHOWNORMAL "" "Jeu de questions en deux équipes pour la classe"

  WriteRegStr HKCU "${CLE}" "DisplayName" "${NOM}"
  WriteRegStr HKCU "${CLE}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${CLE}" "Publisher" "${EDITEUR}"
  WriteRegStr HKCU "${CLE}" "UninstallString" '"$INSTDIR\${DESINSTALLEUR}"'
  WriteRegStr HKCU "${CLE}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLEUR}" /S'
  WriteRegStr HKCU "${CLE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CLE}" "DisplayIcon" "$INSTDIR\crokaltamba.exe"
  WriteRegDWORD HKCU "${CLE}" "EstimatedSize" ${TAILLE_KIO}
  WriteRegDWORD HKCU "${CLE}" "NoModify" 1
  WriteRegDWORD HKCU "${CLE}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.VerifieFerme
  SetShellVarContext current
  ; Only the files this version installed as its program; the folders are
  ; removed when nothing else is left in them.
  !include /CHARSET=UTF8 "${LISTES}/desinstalle.nsh"
  Delete "$INSTDIR\${DESINSTALLEUR}"
  Delete "${RACCOURCI}"
  DeleteRegKey HKCU "${CLE}"
  RMDir "$INSTDIR"
SectionEnd
