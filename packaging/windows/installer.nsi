; The installer of the Windows edition, made by makensis (packaging/windows/pack.sh) from the installed folder.
;
; For the player alone, without administrator rights: the game goes to %LOCALAPPDATA%\Programs\morastory, its
; start-menu entry to the player's own menu, named as the game names itself on this desktop (모라벨 where it starts
; in Korean, Morabel where it starts in English), and it is listed among the installed apps. A newer version
; installs over an older one, whose files go first. The uninstaller removes every file and folder it put there,
; and nothing else; the saved record (the registry's HKCU\Software\morastory) stays, as the game's own.
;
; Defined by pack.sh: VERSION (0.2.0), FOLDER (the installed folder), OUTFILE, FILES and REMOVALS (the lists
; of what the folder holds, as File and Delete lines).

; The game is x86-64 alone, so is its installer (which also finds the 64-bit registry and folders as they are).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\morastory"

Name "모라벨 (Morabel)"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\morastory"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Morabel"
VIAddVersionKey /LANG=0 "FileDescription" "모라벨 (Morabel) installer"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "The morastory developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "The morastory developers"

!define MUI_ICON "${FOLDER}\morastory.ico"
!define MUI_UNICON "${FOLDER}\morastory.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\morastory.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Korean"
!insertmacro MUI_LANGUAGE "English"

Var entryName

; The name the game gives itself, and the installer's language: as the game chooses, the first of Korean and
; English in the desktop's list of display languages, Korean when the list names neither.
Function .onInit
  StrCpy $entryName "모라벨"
  StrCpy $LANGUAGE 1042
  System::Alloc 4096
  Pop $4
  StrCpy $5 $4
  System::Call 'kernel32::GetUserPreferredUILanguages(i 8, *i .r1, p r4, *i 2048) i .r0'
  ${If} $0 <> 0
    ${Do}
      System::Call '*$5(&w85 .r2)'
      StrLen $3 $2
      ${IfThen} $3 == 0 ${|} ${ExitDo} ${|}
      StrCpy $1 $2 3
      ${If} $1 == "ko-"
      ${OrIf} $2 == "ko"
        ${ExitDo}
      ${EndIf}
      ${If} $1 == "en-"
      ${OrIf} $2 == "en"
        StrCpy $entryName "Morabel"
        StrCpy $LANGUAGE 1033
        ${ExitDo}
      ${EndIf}
      IntOp $3 $3 + 1
      IntOp $3 $3 * 2
      IntPtrOp $5 $5 + $3
    ${Loop}
  ${EndIf}
  System::Free $4
FunctionEnd

Section "Install"
  SetShellVarContext current
  ; An earlier version goes first, by its own uninstaller, which knows what it put there; the saved record stays.
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    ExecWait '"$1\uninstall.exe" /S _?=$1'
    Delete "$1\uninstall.exe"
    RMDir "$1"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\$entryName.lnk" "$INSTDIR\morastory.exe" "" "$INSTDIR\morastory.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "$entryName"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "ShortcutName" "$entryName"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The morastory developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morastory.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ReadRegStr $entryName HKCU "${UNINSTALL_KEY}" "ShortcutName"
  ${If} $entryName != ""
    Delete "$SMPROGRAMS\$entryName.lnk"
  ${EndIf}
  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
