#!/usr/bin/env bash
# Checks that the includes of src/ run downward only: a file may include its own folder and the
# folders of a lower rank, never a folder of its own rank or above. Also, in src/, tests/, bench/ and
# fuzz/: a project header is included in double quotes by its path from src/ (or tests/), never in
# angle brackets, and no include path climbs with "..". Inside editor/, the document window stands above
# its pages and its backup copies: no file but its own includes editor/frm3318m200.h. Prints every include
# that breaks a rule and exits 1 when there is one.
#
#   rank 0  base                      text, number and time routines, errors
#   rank 1  document                  the configuration document, its file, codecs, ladder cells
#   rank 2  comm report               device records and protocol; the report's text
#   rank 3  platform                  stand-ins for the operating system's services
#   rank 4  widgets                   shared controls and helpers of every window
#   rank 5  serial                    the serial link and its dialogs
#   rank 6  hsc ladder messages       the features that edit one part of the document
#   rank 7  monitor printing          the features that show or print what the others edit
#   rank 8  editor                    the document window
#   rank 9  app                       the main window, files, options; main.cpp
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A RANK=(
  [base]=0 [document]=1 [comm]=2 [report]=2 [platform]=3 [widgets]=4 [serial]=5
  [hsc]=6 [ladder]=6 [messages]=6 [monitor]=7 [printing]=7 [editor]=8 [app]=9
)

bad=0

# Every include of the project's code: no "..", no project folder in angle brackets.
while IFS= read -r found; do
  file=${found%%:*}
  line=${found#*:}
  target=${line#*include}
  target=${target#"${target%%[!$' \t']*}"}
  path=${target:1}; path=${path%%[\">]*}
  if [[ "/$path/" == */../* ]]; then
    echo "$file: includes $target, a path with \"..\""; bad=1
  elif [ "${target:0:1}" = "<" ] && [ -n "${RANK[${path%%/*}]+x}" ] && [ "${path%%/*}" != "$path" ]; then
    echo "$file: includes $target, a project header in angle brackets"; bad=1
  fi
done < <(find src tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null |
         xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' | sort || true)

cd src
while IFS= read -r file; do
  folder=${file%%/*}
  if [ "$folder" = "$file" ]; then
    from=10 # main.cpp and other files at the top
  elif [ -n "${RANK[$folder]+x}" ]; then
    from=${RANK[$folder]}
  else
    echo "$file: folder '$folder' has no rank in scripts/check-includes.sh"; bad=1; continue
  fi
  while IFS= read -r line; do
    target=${line#*\"}; target=${target%%\"*}
    tfolder=${target%%/*}
    [ "$tfolder" = "$target" ] && continue # a file beside it
    [ "$tfolder" = "$folder" ] && continue
    if [ -z "${RANK[$tfolder]+x}" ]; then
      echo "$file: includes \"$target\" from a folder with no rank"; bad=1
    elif [ "${RANK[$tfolder]}" -ge "$from" ]; then
      echo "$file: includes \"$target\" (rank ${RANK[$tfolder]}) from rank $from"; bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)

# The pages and the backup copies reach the document window through what it hands them (TabHost).
while IFS= read -r file; do
  echo "$file: includes \"editor/frm3318m200.h\", the window above it"; bad=1
done < <(grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"editor/frm3318m200\.h"' editor/*.h editor/*.cpp |
         grep -v '^editor/frm3318m200\.' || true)

if [ "$bad" -ne 0 ]; then
  echo "Includes must run downward only (see the ranks at the top of scripts/check-includes.sh), name"
  echo "project headers in double quotes and never climb with \"..\"; in editor/, only the document window's"
  echo "own files include editor/frm3318m200.h."
  exit 1
fi
echo "Includes run downward: passed"
