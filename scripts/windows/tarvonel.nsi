; Tarvonel's Windows installer (NSIS; makensis builds it on Linux, scripts/windows-package).
; Installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tarvonel, with a Start menu entry and an uninstaller.
; The uninstaller removes the files it installed, by name, and their folders when
; they are left empty: never the user's data folder, nor the settings in
; HKCU\Software\Korvessa.
; makensis -DVERSION=x.y.z -DSTAGE=folder -DOUTFILE=setup.exe tarvonel.nsi; the
; stage folder holds the files and files.nsh, uninstall-files.nsh (the lists of them).
; A 64-bit installer, as the program is: it also runs on a wine without 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Tarvonel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarvonel"
InstallDirRegKey HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvonel" "InstallLocation"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvonel"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tarvonel"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !include "${STAGE}\files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Tarvonel.lnk" "$INSTDIR\tarvonel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvonel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Korvessa"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tarvonel.lnk"
  !include "${STAGE}\uninstall-files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
