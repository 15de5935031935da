#!/usr/bin/env bash
# check_layers.sh on small trees: one that keeps the layers passes, and
# each fault planted in it alone is found and named.
#
#     check_layers_test.sh CHECK_LAYERS_SH
set -euo pipefail

check=${1:?usage: check_layers_test.sh CHECK_LAYERS_SH}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One file a folder, each including what its layer may.
plant_layers() {
  local tree=$1
  mkdir -p "$tree"/{text,console,files,desk,rooms,clients,flow,tests/unit,bench,build/gen}
  printf '#pragma once\n#include <string>\n' > "$tree/text/utf8.h"
  printf '#include "text/utf8.h"\n#include "console/console.h"\n' > "$tree/console/console.cpp"
  printf '#pragma once\n' > "$tree/console/console.h"
  printf '#include "text/utf8.h"\n#include <sys/stat.h>\n#include "files/file_layer.h"\n' > "$tree/files/file_layer.cpp"
  printf '#pragma once\n' > "$tree/files/file_layer.h"
  printf '#include "console/console.h"\n#include "files/file_layer.h"\n' > "$tree/desk/room_list.cpp"
  printf '#include "desk/room_list.h"\n#include "files/file_layer.h"\n' > "$tree/rooms/room_list.cpp"
  printf '#include "desk/room_list.h"\n  #  include "clients/bill.h"\n' > "$tree/clients/bill.cpp"
  printf '#include "clients/bill.h"\n#include "text/utf8.h"\n' > "$tree/flow/main.cpp"
  printf '#include "support/fixture.h"\n#include "flow/main.h"\n' > "$tree/tests/unit/a_test.cpp"
  printf '#include "anything.h"\n' > "$tree/build/gen/generated.cpp"
  printf '// #include "clients/bill.h" in a comment is no include\n' > "$tree/files/notes.h"
}

failures=0
expect() {
  local what=$1 status=$2 needle=$3 tree=$4 output
  set +e
  output=$(bash "$check" "$tree" 2>&1)
  local got=$?
  set -e
  if [[ $got -ne $status || $output != *"$needle"* ]]; then
    echo "FAILED: $what: exit $got, wanted $status with \"$needle\"; said:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

plant_layers "$work/clean"
expect "a tree that keeps the layers" 0 "every include within its layer" "$work/clean"

# Each fault: a file and the line appended to it, and what the check says.
faults=(
  "files/file_layer.cpp|#include \"console/console.h\"|files/ includes console/"
  "console/console.cpp|#include \"files/file_layer.h\"|console/ includes files/"
  "rooms/room_list.cpp|#include \"clients/bill.h\"|rooms/ includes clients/"
  "clients/bill.cpp|#include \"rooms/room_list.h\"|clients/ includes rooms/"
  "desk/room_list.cpp|#include \"rooms/room_list.h\"|desk/ includes rooms/"
  "text/utf8.h|#include \"files/file_layer.h\"|text/ includes files/"
  "clients/bill.cpp|#include \"flow/main.h\"|clients/ includes flow/"
  "files/file_layer.cpp|#include <rooms/room_list.h>|files/ includes rooms/"
  "flow/main.cpp|#include \"tests/unit/fixture.h\"|flow/ includes tests/"
  "rooms/room_list.cpp|#include \"bench/figures.h\"|rooms/ includes bench/"
  "files/file_layer.cpp|#include \"support/fixture.h\"|\"support/fixture.h\" is in no folder of the tree"
  "rooms/room_list.cpp|#include \"room_list.h\"|\"room_list.h\" does not name its folder"
  "reports/summary.cpp|#include \"text/utf8.h\"|reports/summary.cpp: a C++ file outside the folders"
  "loose.cpp|int x;|loose.cpp: a C++ file outside the folders"
)
for fault in "${faults[@]}"; do
  IFS='|' read -r file line said <<< "$fault"
  tree="$work/fault"
  rm -rf "$tree"
  plant_layers "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s' "$line" >> "$tree/$file"
  expect "$file: $line" 1 "$said" "$tree"
done

if ((failures > 0)); then
  echo "check_layers_test: $failures cases wrong" >&2
  exit 1
fi
echo "check_layers_test: $(( ${#faults[@]} + 1 )) trees, each judged right"
