#!/usr/bin/env python3
"""Builds the Windows Installer package of a bundle with wixl.

Usage: make_msi.py BUNDLE_DIR VERSION OUT.msi

BUNDLE_DIR holds exactly the files to install (scripts/package.sh stages them from the list in
packaging/bundle_files.txt). VERSION is major.minor.patch.build.

The package installs for the current user, without administrator rights, into
%LOCALAPPDATA%\\Programs\\Vorna Suite Remote Control, with a Start menu shortcut and an entry in
the installed programs, both showing the executable's icon 101.

Codes:
- The upgrade code never changes: a newer version finds and removes an older one before it
  installs (major upgrade), and an older one refuses to install over a newer one.
- The product code is derived from the first three fields of the version, the only ones Windows
  Installer compares. Two packages that differ in the build number alone therefore share it: the
  second is refused rather than installed beside the first, and the same file repairs.
- The package code is new in each build, so a rebuilt package is a different package.
- Each component's code is derived from its folder and the names of its files, so it changes
  whenever what the component holds does.
"""
import os
import re
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

PRODUCT = "Vorna Suite Remote Control"
PUBLISHER = "Vorna Suite"
SUMMARY = "Let a friend on a Vorna One call control your phone"
EXECUTABLE = "vorna_suite_remote_control.exe"
ICON_RESOURCE = "101"
UPGRADE_CODE = uuid.UUID("587D1C34-16D3-4A79-BB0E-A0755AE62FC3")
# Per-user components keep their key path in the user's hive, as Windows Installer requires for
# files in the user's profile.
KEY = "Software\\Vorna Suite\\Vorna Suite Remote Control\\Installed components"


def guid(name):
    return "{" + str(uuid.uuid5(UPGRADE_CODE, name)).upper() + "}"


def product_code(version):
    return guid("product " + ".".join(version.split(".")[:3]))


def directory_id(relative):
    return "INSTALLDIR" if relative == "" else "dir_" + re.sub(r"[^A-Za-z0-9]", "_", relative)


def write_wxs(bundle, version, icon, out):
    """Writes the source of the package: one component a folder, holding its files. wixl reads
    sources only by paths relative to the source file's folder: the bundle must be reachable
    there as bundle/, and icon is such a path too."""
    lines = []
    components = []

    def emit(text, depth):
        lines.append("  " * depth + text)

    def component(cid, guid_name, depth, body):
        components.append(cid)
        emit(f'<Component Id="{cid}" Guid="{guid(guid_name)}" Win64="yes">', depth)
        emit(f'<RegistryValue Root="HKCU" Key={quoteattr(KEY)} Name="{cid}" Type="integer" Value="1" '
             'KeyPath="yes"/>', depth + 1)
        for text in body:
            emit(text, depth + 1)
        emit("</Component>", depth)

    def folder(relative, depth):
        path = os.path.join(bundle, relative)
        entries = sorted(os.listdir(path))
        files = [e for e in entries if os.path.isfile(os.path.join(path, e))]
        folders = [e for e in entries if os.path.isdir(os.path.join(path, e))]
        did = directory_id(relative)
        body = []
        for name in files:
            rel = os.path.join(relative, name)
            fid = "file_" + re.sub(r"[^A-Za-z0-9]", "_", rel)
            body.append(f"<File Id={quoteattr(fid)} Name={quoteattr(name)} "
                        f"Source={quoteattr(os.path.join('bundle', rel))}/>")
        # A folder in the user's profile is removed on uninstall only when the package says so.
        body.append(f'<RemoveFolder Id="remove_{did}" On="uninstall"/>')
        component("files_" + did, "folder " + relative + ": " + "/".join(files), depth, body)
        for name in folders:
            child = os.path.join(relative, name) if relative else name
            emit(f"<Directory Id={quoteattr(directory_id(child))} Name={quoteattr(name)}>", depth)
            folder(child, depth + 1)
            emit("</Directory>", depth)

    emit('<?xml version="1.0" encoding="utf-8"?>', 0)
    emit('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">', 0)
    emit(f'<Product Id="{product_code(version)}" Name="{PRODUCT}" Manufacturer="{PUBLISHER}" Version="{version}" '
         f'UpgradeCode="{{{str(UPGRADE_CODE).upper()}}}" Language="1033" Codepage="1252">', 1)
    emit(f'<Package InstallerVersion="500" Compressed="yes" InstallScope="perUser" Languages="1033" '
         f'SummaryCodepage="1252" Manufacturer="{PUBLISHER}" Description="{PRODUCT} {version}"/>', 2)
    emit(f'<MajorUpgrade DowngradeErrorMessage="A newer version of {PRODUCT} is already installed."/>', 2)
    emit('<Media Id="1" Cabinet="product.cab" EmbedCab="yes"/>', 2)
    emit(f"<Icon Id=\"app_icon.ico\" SourceFile={quoteattr(icon)}/>", 2)
    emit('<Property Id="ARPPRODUCTICON" Value="app_icon.ico"/>', 2)
    # One feature: there is nothing to choose.
    emit('<Property Id="ARPNOMODIFY" Value="1"/>', 2)
    emit('<Directory Id="TARGETDIR" Name="SourceDir">', 2)
    emit('<Directory Id="LocalAppDataFolder">', 3)
    # The per-user counterpart of Program Files, shared with other programs: removed only if empty.
    emit('<Directory Id="UserProgramsFolder" Name="Programs">', 4)
    component("user_programs_folder", "folder Programs", 5,
              ['<RemoveFolder Id="remove_UserProgramsFolder" On="uninstall"/>'])
    emit(f'<Directory Id="INSTALLDIR" Name="{PRODUCT}">', 5)
    folder("", 6)
    emit("</Directory>", 5)
    emit("</Directory>", 4)
    emit("</Directory>", 3)
    emit('<Directory Id="ProgramMenuFolder">', 3)
    exe_id = "file_" + re.sub(r"[^A-Za-z0-9]", "_", EXECUTABLE)
    component("start_menu_shortcut", "start menu shortcut", 4,
              [f'<Shortcut Id="start_menu_shortcut" Name="{PRODUCT}" Target="[#{exe_id}]" '
               f'WorkingDirectory="INSTALLDIR" Icon="app_icon.ico" IconIndex="0" Description="{SUMMARY}"/>'])
    emit("</Directory>", 3)
    emit("</Directory>", 2)
    emit('<Feature Id="Complete" Title="' + PRODUCT + '" Level="1">', 2)
    for cid in components:
        emit(f'<ComponentRef Id="{cid}"/>', 3)
    emit("</Feature>", 2)
    emit("</Product>", 1)
    emit("</Wix>", 0)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_msi.py BUNDLE_DIR VERSION OUT.msi")
    bundle, version, out = sys.argv[1:]
    if not re.fullmatch(r"\d+\.\d+\.\d+\.\d+", version):
        sys.exit(f"make_msi.py: the version {version!r} is not major.minor.patch.build")
    exe = os.path.join(bundle, EXECUTABLE)
    with tempfile.TemporaryDirectory() as work:
        # The icon the executable's window class uses, so that the Start menu and the list of
        # installed programs show the same.
        icon = os.path.join(work, "app_icon.ico")
        os.symlink(os.path.abspath(bundle), os.path.join(work, "bundle"))
        with open(icon, "wb") as f:
            subprocess.run(["wrestool", "--extract", "--type=14", f"--name={ICON_RESOURCE}", exe], stdout=f, check=True)
        if os.path.getsize(icon) == 0:
            sys.exit(f"make_msi.py: {exe} has no icon {ICON_RESOURCE}")
        wxs = os.path.join(work, "product.wxs")
        write_wxs(bundle, version, "app_icon.ico", wxs)
        subprocess.run(["wixl", "--arch", "x64", "--output", out, wxs], check=True)


if __name__ == "__main__":
    main()
