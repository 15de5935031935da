#!/usr/bin/env bash
# The layers of the source tree, checked on its includes: each folder
# includes only itself and the folders on its line below. Low to high:
# text/; console/ and files/, neither including the other; desk/,
# the parts the operations share; rooms/ and clients/, neither including
# the other; flow/ on top.
# tests/ and bench/ stand outside: they may include any folder, and none
# includes them. A C++ file in a folder of no line, or an include that does
# not name its folder, is a fault too.
#
#     check_layers.sh SOURCE_TREE
set -euo pipefail

root=${1:?usage: check_layers.sh SOURCE_TREE}

declare -A may=(
  [text]="text"
  [console]="text console"
  [files]="text files"
  [desk]="text console files desk"
  [rooms]="text console files desk rooms"
  [clients]="text console files desk clients"
  [flow]="text console files desk rooms clients flow"
)
outside="tests bench"

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

is_project_folder() {
  [[ -n ${may[$1]+set} ]] || [[ " $outside " == *" $1 "* ]]
}

checked=0
while IFS= read -r -d '' file; do
  relative=${file#"$root"/}
  folder=${relative%%/*}
  [[ " $outside " == *" $folder "* ]] && continue
  checked=$((checked + 1))
  if [[ $relative != */* || -z ${may[$folder]+set} ]]; then
    fault "$relative: a C++ file outside the folders of the layers (${!may[*]})"
    continue
  fi
  number=0
  while IFS= read -r line || [[ -n $line ]]; do
    number=$((number + 1))
    [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]*)[\"\>] ]] || continue
    quote=${BASH_REMATCH[1]}
    target=${BASH_REMATCH[2]}
    included=${target%%/*}
    if [[ $target != */* ]]; then
      [[ $quote == '"' ]] && fault "$relative:$number: \"$target\" does not name its folder"
      continue
    fi
    if ! is_project_folder "$included"; then
      # A system header; a quoted one would be a path of ours.
      [[ $quote == '"' ]] && fault "$relative:$number: \"$target\" is in no folder of the tree"
      continue
    fi
    [[ " ${may[$folder]} " == *" $included "* ]] || fault "$relative:$number: $folder/ includes $included/ ($target)"
  done < "$file"
done < <(find "$root" -mindepth 1 \( -name '.*' -o -path "$root/build*" \) -prune -o -type f \
              \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)

if ((faults > 0)); then
  echo "layers: $faults includes or files break the layers" >&2
  exit 1
fi
echo "layers: $checked files, every include within its layer"
