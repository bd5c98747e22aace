#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into a folder of the build, through an apt
# configuration of its own: its deb-src entries are made from the machine's deb entries, and its
# package lists stay in that folder, so the machine's own apt state is not touched.
# Usage: scripts/fetch-source.sh PACKAGE FOLDER   (prints the unpacked source's path)
set -euo pipefail
package=$1
folder=$(mkdir -p "$2" && cd "$2" && pwd)
apt_dir=$folder/apt

found=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
if [ -n "$found" ]; then echo "$found"; exit 0; fi

mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
rm -f "$apt_dir"/sources/*
# deb822 .sources files and one-line .list entries alike.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] && sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/sources/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$apt_dir/sources/machine.list"
done
options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
         -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
         -o APT::Sandbox::User=root)
apt-get -qq "${options[@]}" update >&2
(cd "$folder" && apt-get -qq "${options[@]}" source "$package" >&2)
find "$folder" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1
