; The heatload installer for Windows, in Russian. Built by scripts/windows.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder of the program's files> -DOUTFILE=<setup.exe> heatload.nsi
; STAGE also holds files.nsh and unfiles.nsh, the lists of the files it installs and removes.
; Installs for all users into Program Files with administrator rights, or for the current user
; into the user's own programs folder without them (/AllUsers, /CurrentUser on the command
; line); /S installs silently. The uninstaller removes the program's own files only: the
; user's documents, recovery copies and settings stay.
Unicode true
Target amd64-unicode  ; a 64-bit installer for the 64-bit program
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP "heatload"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "heatload ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "heatload ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "heatload"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка heatload ${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "heatload"
VIAddVersionKey /LANG=1049 "LegalCopyright" "heatload developers"

!define MUI_ICON "${STAGE}/heatload.ico"
!define MUI_UNICON "${STAGE}/heatload.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\heatload.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Запустить heatload"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "heatload" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    !include "${STAGE}/files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\heatload"
    CreateShortcut "$SMPROGRAMS\heatload\heatload.lnk" "$INSTDIR\heatload.exe" "" "$INSTDIR\heatload.exe" 0
    CreateShortcut "$SMPROGRAMS\heatload\Удалить heatload.lnk" "$INSTDIR\uninstall.exe"

    ; "Открыть с помощью" for .csv files: the program is offered, never made the default.
    WriteRegStr SHCTX "Software\Classes\heatload.csv" "" "Файл зданий heatload"
    WriteRegStr SHCTX "Software\Classes\heatload.csv\DefaultIcon" "" "$INSTDIR\heatload.exe,0"
    WriteRegStr SHCTX "Software\Classes\heatload.csv\shell\open\command" "" '"$INSTDIR\heatload.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\.csv\OpenWithProgids" "heatload.csv" ""
    WriteRegStr SHCTX "Software\Classes\Applications\heatload.exe" "FriendlyAppName" "heatload"
    WriteRegStr SHCTX "Software\Classes\Applications\heatload.exe\SupportedTypes" ".csv" ""
    WriteRegStr SHCTX "Software\Classes\Applications\heatload.exe\shell\open\command" "" '"$INSTDIR\heatload.exe" "%1"'

    WriteRegStr SHCTX "Software\${APP}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "heatload"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "heatload"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\heatload.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section /o "Ярлык на рабочем столе" SectionDesktop
    CreateShortcut "$DESKTOP\heatload.lnk" "$INSTDIR\heatload.exe" "" "$INSTDIR\heatload.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа heatload, командная строка heatload-cli и ярлык в меню «Пуск»."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Ярлык heatload на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "heatload работает только в 64-разрядной Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Uninstall"
    !include "${STAGE}/unfiles.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\heatload\heatload.lnk"
    Delete "$SMPROGRAMS\heatload\Удалить heatload.lnk"
    RMDir "$SMPROGRAMS\heatload"
    Delete "$DESKTOP\heatload.lnk"
    DeleteRegValue SHCTX "Software\Classes\.csv\OpenWithProgids" "heatload.csv"
    DeleteRegKey SHCTX "Software\Classes\heatload.csv"
    DeleteRegKey SHCTX "Software\Classes\Applications\heatload.exe"
    DeleteRegKey SHCTX "Software\${APP}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
