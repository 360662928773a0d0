; The Windows installer: a per-user install without administrator rights,
; into the user's own programs folder (which the update program may write
; to), with a Start menu entry and an uninstaller.
; make-installer.sh defines VERSION, ICON, FILES (the program folder's files),
; REMOVE (what the uninstaller deletes: exactly what was installed) and OUT.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Nalogar"

Name "Nalogar ${VERSION}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Nalogar"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Velnik"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1060 "ProductName" "Nalogar"
VIAddVersionKey /LANG=1060 "CompanyName" "Velnik"
VIAddVersionKey /LANG=1060 "FileDescription" "Namestitev programa Nalogar"
VIAddVersionKey /LANG=1060 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1060 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1060 "LegalCopyright" "© Velnik"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\nalogar.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Slovenian"

Section "Nalogar"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\odstrani.exe"
  CreateShortCut "$SMPROGRAMS\Nalogar.lnk" "$INSTDIR\nalogar.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Nalogar"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velnik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\nalogar.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\odstrani.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\odstrani.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The user's data and settings stay; only the program goes.
Section "Uninstall"
  Delete "$SMPROGRAMS\Nalogar.lnk"
  !include "${REMOVE}"
  Delete "$INSTDIR\updater.exe"
  Delete "$INSTDIR\odstrani.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
