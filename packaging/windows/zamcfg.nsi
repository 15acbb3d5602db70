; The Windows installer of zamcfg and zamctl, built by make-package (scripts/windows/package), which
; passes these with -D:
;   VERSION          the project's version, as the programs report it
;   VI_VERSION       the same in the four numbers of a Windows version resource
;   OUTFILE          the setup program to write
;   ICON             the program's icon
;   INSTALL_FILES    the staged folder's files, as SetOutPath and File lines
;   UNINSTALL_FILES  the same files as Delete and RMDir lines
;
; It installs for the user who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\zamcfg; for everyone on the computer when asked (/ALLUSERS, or the first
; page), into Program Files, which needs administrator rights (/CURRENTUSER skips the page too).
; /ADDTOPATH adds zamctl's folder to the PATH in a silent install (/S): the user's, or for
; everyone the system's, since an administrator who installs may not be the user who works. The uninstaller removes what the installer wrote and nothing
; else: the module history and the settings belong to the user.

!macro REQUIRE NAME
    !ifndef ${NAME}
        !error "make-package passes ${NAME} (-D${NAME}=...)"
    !endif
!macroend
!insertmacro REQUIRE VERSION
!insertmacro REQUIRE VI_VERSION
!insertmacro REQUIRE OUTFILE
!insertmacro REQUIRE ICON
!insertmacro REQUIRE INSTALL_FILES
!insertmacro REQUIRE UNINSTALL_FILES

Unicode true
; The 64-bit setup program: the programs are 64-bit, and it sees the registry and Program Files as
; they do.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "ZAM Series 2 Programming Software"
!define PUBLISHER "Orvane"
!define SHORTCUT "ZAM Series 2"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zamcfg"
!define PROGID "Orvane.zamcfg.Settings"
!define SYSTEM_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
; The predefined registry keys as a 64-bit program passes them (sign-extended).
!define HKCU_HANDLE -2147483647
!define HKLM_HANDLE -2147483646
!define SHCNE_ASSOCCHANGED 0x08000000
!define ERROR_ELEVATION_REQUIRED 740
!define /math PATH_BYTES ${NSIS_MAX_STRLEN} * ${NSIS_CHAR_SIZE}
; the most characters of PATH and folder together that leave room for a ";" and the final nul
!define /math PATH_LIMIT ${NSIS_MAX_STRLEN} - 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VI_VERSION}"
VIFileVersion "${VI_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh
!include Sections.nsh

Var AllUsers      ; 1: for everyone on the computer
Var ModeGiven     ; 1: /ALLUSERS or /CURRENTUSER on the command line
Var DirGiven      ; 1: /D= on the command line
Var RadioMe
Var RadioAll

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

; The page has room for three lines.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "zamcfg and zamctl will be removed from this computer. Your \
module history (in %APPDATA%\Orvane\ZAMCFG) and your settings stay, for a later installation; \
delete that folder to remove the history too."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- who the installation is for ---------------------------------------------------------------

!macro IS_ADMIN RESULT
    UserInfo::GetAccountType
    Pop ${RESULT}
!macroend

; The shell folders, the registry (SHCTX) and the default folder of the chosen kind.
Function ApplyMode
    ${If} $AllUsers == 1
        SetShellVarContext all
        StrCpy $0 "$PROGRAMFILES64\zamcfg"
    ${Else}
        SetShellVarContext current
        StrCpy $0 "$LOCALAPPDATA\Programs\zamcfg"
    ${EndIf}
    ; an update goes where the installed version is
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 != ""
        StrCpy $0 $1
    ${EndIf}
    ${If} $DirGiven != 1
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

; Starts this setup program again with administrator rights, for everyone, and ends this one.
Function Elevate
    System::Call 'shell32::ShellExecuteW(p $HWNDPARENT, w "runas", w "$EXEPATH", \
        w "/ALLUSERS", p 0, i ${SW_SHOWNORMAL}) p .r0'
    ${If} $0 > 32
        Quit
    ${EndIf}
    MessageBox MB_ICONEXCLAMATION|MB_OK "An installation for everyone on this computer needs \
        administrator rights, which were not given. Choose an installation for yourself instead, \
        which needs none."
FunctionEnd

Function ModePage
    ${If} $ModeGiven == 1
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose who uses ${PRODUCT} on this computer."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateRadioButton} 0 0 100% 12u "Just &me (needs no administrator rights)"
    Pop $RadioMe
    ${NSD_CreateLabel} 12u 13u -12u 20u "Installs into your own folder of programs. Other \
        people who use this computer do not see it."
    Pop $0
    ${NSD_CreateRadioButton} 0 40u 100% 12u "&Everyone who uses this computer (needs \
        administrator rights)"
    Pop $RadioAll
    ${NSD_CreateLabel} 12u 53u -12u 20u "Installs into Program Files. Windows asks for an \
        administrator's permission."
    Pop $0
    ${If} $AllUsers == 1
        ${NSD_Check} $RadioAll
    ${Else}
        ${NSD_Check} $RadioMe
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $RadioAll $0
    ${If} $0 == ${BST_CHECKED}
        !insertmacro IS_ADMIN $1
        ${If} $1 != "Admin"
            Call Elevate
            Abort
        ${EndIf}
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    Call ApplyMode
FunctionEnd

; --- the PATH --------------------------------------------------------------------------------
; NSIS holds a string of at most NSIS_MAX_STRLEN characters. A longer PATH cannot be read whole,
; and writing back what was read would cut the user's PATH short, so it is left alone and the
; user is told what to add or remove by hand.

; ReadPath: the PATH of the installation's kind in $R0, its registry type in $R1, and in $R2 0 when
; it was read whole, 2 when there is none, anything else when it cannot be changed safely (too
; long to hold, or not a string).
!macro PATH_FUNCTIONS UN
Function ${UN}ReadPath
    ${If} $AllUsers == 1
        System::Call 'advapi32::RegGetValueW(p ${HKLM_HANDLE}, w "${SYSTEM_ENVIRONMENT}", \
            w "Path", i 0x10000006, *i .R1, w .R0, *i ${PATH_BYTES} R3) i .R2'
    ${Else}
        System::Call 'advapi32::RegGetValueW(p ${HKCU_HANDLE}, w "Environment", w "Path", \
            i 0x10000006, *i .R1, w .R0, *i ${PATH_BYTES} R3) i .R2'
    ${EndIf}
    ${If} $R2 != 0
        StrCpy $R0 ""
    ${EndIf}
FunctionEnd

; WritePath: $R0 as the PATH of the installation's kind, of type $R1; none when $R0 is empty.
; Programs started afterwards see it; the ones already running keep theirs.
Function ${UN}WritePath
    ${If} $AllUsers == 1
        StrCpy $R9 "HKLM"
    ${Else}
        StrCpy $R9 "HKCU"
    ${EndIf}
    ${If} $R0 == ""
        ${If} $R9 == "HKLM"
            DeleteRegValue HKLM "${SYSTEM_ENVIRONMENT}" "Path"
        ${Else}
            DeleteRegValue HKCU "Environment" "Path"
        ${EndIf}
    ${ElseIf} $R1 == 1 ; REG_SZ stays REG_SZ
        ${If} $R9 == "HKLM"
            WriteRegStr HKLM "${SYSTEM_ENVIRONMENT}" "Path" $R0
        ${Else}
            WriteRegStr HKCU "Environment" "Path" $R0
        ${EndIf}
    ${Else}
        ${If} $R9 == "HKLM"
            WriteRegExpandStr HKLM "${SYSTEM_ENVIRONMENT}" "Path" $R0
        ${Else}
            WriteRegExpandStr HKCU "Environment" "Path" $R0
        ${EndIf}
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd

; PathWithout: $R0 without its entries that name the folder $R4 (with or without a final \), in
; $R5; $R6 is 1 when there was one. Every other entry stays as it was, empty ones too.
Function ${UN}PathWithout
    StrCpy $R5 ""
    StrCpy $R6 0
    StrCpy $R7 ""  ; the entry so far
    StrCpy $R8 0   ; where in $R0
    StrCpy $R9 0   ; 1 once an entry is kept
    ${Do}
        StrCpy $R3 $R0 1 $R8
        ${If} $R3 == ";"
        ${OrIf} $R3 == ""
            StrCpy $R2 $R7 "" -1
            ${If} $R2 == "\"
                StrCpy $R2 $R7 -1
            ${Else}
                StrCpy $R2 $R7
            ${EndIf}
            ${If} $R2 == $R4 ; case does not matter in Windows' folder names, nor in ==
                StrCpy $R6 1
            ${Else}
                ${If} $R9 == 1
                    StrCpy $R5 "$R5;"
                ${EndIf}
                StrCpy $R5 "$R5$R7"
                StrCpy $R9 1
            ${EndIf}
            ${If} $R3 == ""
                ${Break}
            ${EndIf}
            StrCpy $R7 ""
        ${Else}
            StrCpy $R7 "$R7$R3"
        ${EndIf}
        IntOp $R8 $R8 + 1
    ${Loop}
FunctionEnd
!macroend
!insertmacro PATH_FUNCTIONS ""
!insertmacro PATH_FUNCTIONS "un."

; Adds $INSTDIR to the PATH unless it is there; notes in the uninstall entry whether it did, so
; that the uninstaller takes out only an entry the installer put in.
Function AddToPath
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AddedToPath" 0
    Call ReadPath
    ${If} $R2 == 2
        StrCpy $R0 ""
        StrCpy $R1 2 ; REG_EXPAND_SZ, as Windows makes it
    ${ElseIf} $R2 != 0
        DetailPrint "The PATH is too long to change safely."
        MessageBox MB_ICONEXCLAMATION|MB_OK "Your PATH is too long for this setup program to \
            change safely, so it was left as it is. To run zamctl from any folder, add this \
            folder to it yourself:$\r$\n$\r$\n$INSTDIR" /SD IDOK
        Return
    ${EndIf}
    StrCpy $R4 $INSTDIR
    Call PathWithout
    ${If} $R6 == 1
        DetailPrint "$INSTDIR is in the PATH already."
        Return
    ${EndIf}
    StrLen $R7 $R0
    StrLen $R8 $INSTDIR
    IntOp $R7 $R7 + $R8
    ${If} $R7 > ${PATH_LIMIT}
        DetailPrint "The PATH is too long to change safely."
        MessageBox MB_ICONEXCLAMATION|MB_OK "Your PATH would grow too long for this setup \
            program to write it safely, so it was left as it is. To run zamctl from any folder, \
            add this folder to it yourself:$\r$\n$\r$\n$INSTDIR" /SD IDOK
        Return
    ${EndIf}
    StrCpy $R2 $R0 "" -1
    ${If} $R0 == ""
    ${OrIf} $R2 == ";"
        StrCpy $R0 "$R0$INSTDIR"
    ${Else}
        StrCpy $R0 "$R0;$INSTDIR"
    ${EndIf}
    Call WritePath
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AddedToPath" 1
    DetailPrint "Added $INSTDIR to the PATH."
FunctionEnd

Function un.RemoveFromPath
    Call un.ReadPath
    ${If} $R2 == 2
        Return
    ${ElseIf} $R2 != 0
        DetailPrint "The PATH is too long to change safely."
        MessageBox MB_ICONEXCLAMATION|MB_OK "Your PATH is too long for the uninstaller to \
            change safely, so it was left as it is. Remove this folder from it yourself:\
            $\r$\n$\r$\n$INSTDIR" /SD IDOK
        Return
    ${EndIf}
    StrCpy $R4 $INSTDIR
    Call un.PathWithout
    ${If} $R6 == 1
        StrCpy $R0 $R5
        Call un.WritePath
        DetailPrint "Removed $INSTDIR from the PATH."
    ${EndIf}
FunctionEnd

; --- what is installed ------------------------------------------------------------------------

Section "zamcfg and zamctl" SecMain
    SectionIn RO
    ; An earlier installation of this kind goes first, by its own uninstaller, so that no file of
    ; it stays behind unlisted; the user's history and settings stay, as always.
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
        DetailPrint "Removing the installed version from $0"
        ExecWait '"$0\uninstall.exe" /S _?=$0'
        Delete "$0\uninstall.exe"
        RMDir "$0"
    ${EndIf}

    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}.lnk" "$INSTDIR\zamcfg.exe" "" \
        "$INSTDIR\zamcfg.exe" 0 SW_SHOWNORMAL "" "Configure ZAM Series 2 modules"

    ; Apps & features
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zamcfg.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Open .zam files with zamcfg" SecAssoc
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "ZAM Series 2 settings file"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\zamcfg.exe",0'
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" \
        '"$INSTDIR\zamcfg.exe" "%1"'
    ; what .zam opened with before, given back by the uninstaller
    ReadRegStr $0 SHCTX "Software\Classes\.zam" ""
    ${If} $0 != ""
    ${AndIf} $0 != "${PROGID}"
        WriteRegStr SHCTX "${UNINSTALL_KEY}" "PreviousZamProgId" $0
    ${EndIf}
    WriteRegStr SHCTX "Software\Classes\.zam" "" "${PROGID}"
    WriteRegStr SHCTX "Software\Classes\.zam\OpenWithProgids" "${PROGID}" ""
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

Section /o "Add zamctl to the PATH" SecPath
    Call AddToPath
SectionEnd

; The command line is read once the sections exist, since /ADDTOPATH selects one.
Function .onInit
    ${If} $INSTDIR != ""
        StrCpy $DirGiven 1
    ${EndIf}
    StrCpy $AllUsers 0
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ALLUSERS" $R1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/CURRENTUSER" $R1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
        StrCpy $ModeGiven 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/ADDTOPATH" $R1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecPath}
    ${EndIf}
    ${If} $AllUsers == 1
        !insertmacro IS_ADMIN $R1
        ${If} $R1 != "Admin"
            ${If} ${Silent}
                ; a silent install cannot ask for the rights: it says so in its exit code
                SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
                Quit
            ${EndIf}
            Call Elevate
            StrCpy $AllUsers 0
            StrCpy $ModeGiven 0
        ${EndIf}
    ${EndIf}
    Call ApplyMode
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecMain} "The window (zamcfg), the command-line tool \
        (zamctl), their help and a Start menu entry."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecAssoc} "A double-click on a .zam settings file opens \
        it in zamcfg."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "Lets a command prompt run zamctl from any \
        folder."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; --- the uninstaller ----------------------------------------------------------------------------

Function un.onInit
    ; An installation for everyone keeps its entry under HKLM; this one's names its folder.
    StrCpy $AllUsers 0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $0 == $INSTDIR
        StrCpy $AllUsers 1
        !insertmacro IS_ADMIN $1
        ${If} $1 != "Admin"
            ${If} ${Silent}
                SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
                Quit
            ${EndIf}
            System::Call 'shell32::ShellExecuteW(p 0, w "runas", w "$INSTDIR\uninstall.exe", \
                p 0, p 0, i ${SW_SHOWNORMAL}) p .r0'
            ${If} $0 <= 32
                MessageBox MB_ICONEXCLAMATION|MB_OK "${PRODUCT} was installed for everyone on \
                    this computer; removing it needs administrator rights, which were not given."
            ${EndIf}
            Quit
        ${EndIf}
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "AddedToPath"
    ${If} $0 == 1
        Call un.RemoveFromPath
    ${EndIf}

    ; .zam goes back to what it opened with before, if it still opens with zamcfg
    ReadRegStr $0 SHCTX "Software\Classes\.zam" ""
    ${If} $0 == "${PROGID}"
        ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "PreviousZamProgId"
        ${If} $1 != ""
            WriteRegStr SHCTX "Software\Classes\.zam" "" $1
        ${Else}
            DeleteRegValue SHCTX "Software\Classes\.zam" ""
        ${EndIf}
    ${EndIf}
    DeleteRegValue SHCTX "Software\Classes\.zam\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.zam\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.zam"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    Delete "$SMPROGRAMS\${SHORTCUT}.lnk"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
