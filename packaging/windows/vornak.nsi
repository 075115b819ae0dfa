; The 64-bit Windows installer of Vornak, written by script/package-windows,
; which passes VERSION, STAGE (the folder of files to install), OUTFILE and
; UNINSTALL_LIST (the Delete lines for exactly those files).
; Installed for the student alone, under the user's own programs folder,
; so no administrator is needed on a school's computers.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "Vornak ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vornak"
InstallDirRegKey HKCU "Software\Vornak" "InstallDir"
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vornak"
!define MUI_ICON "${STAGE}\..\vornak.ico"
!define MUI_UNICON "${STAGE}\..\vornak.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vornak.exe"

!insertmacro MUI_PAGE_LICENSE "${STAGE}\COPYING.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the default when Windows speaks neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"

Function .onInit
    !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Section "Vornak"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKCU "Software\Vornak" "InstallDir" "$INSTDIR"

    CreateShortcut "$SMPROGRAMS\Vornak.lnk" "$INSTDIR\vornak.exe"

    ; Laboratories open with Vornak from the file manager.
    WriteRegStr HKCU "Software\Classes\.vrk" "" "Vornak.Laboratory"
    WriteRegStr HKCU "Software\Classes\Vornak.Laboratory" "" "$(VrkTypeName)"
    WriteRegStr HKCU "Software\Classes\Vornak.Laboratory\DefaultIcon" "" "$INSTDIR\vornak.exe,0"
    WriteRegStr HKCU "Software\Classes\Vornak.Laboratory\shell\open\command" "" '"$INSTDIR\vornak.exe" "%1"'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vornak"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Equipo Vornak"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vornak.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: the student's own files in it stay.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Vornak.lnk"
    ReadRegStr $0 HKCU "Software\Classes\.vrk" ""
    StrCmp $0 "Vornak.Laboratory" 0 +2
    DeleteRegKey HKCU "Software\Classes\.vrk"
    DeleteRegKey HKCU "Software\Classes\Vornak.Laboratory"
    DeleteRegKey HKCU "Software\Vornak"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

LangString VrkTypeName ${LANG_ENGLISH} "Vornak laboratory"
LangString VrkTypeName ${LANG_SPANISH} "Laboratorio de Vornak"
