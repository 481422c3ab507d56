#!/usr/bin/env bash
# Checks that the includes of src/ run downward only: a file may include its own folder and the
# folders of a lower rank, never a folder of its own rank or above. A file of src/ names every project
# header by its folder ("editor/frm3318m200.h", never "frm3318m200.h"), and every folder that holds
# code or is included from has a rank below; a sub-folder of a layer ("editor/pages") counts only once
# it is ranked here. Also, in src/, tests/, bench/ and fuzz/: a project header is included in double
# quotes by its path from src/ (or tests/), never in angle brackets, and no include path climbs with
# ".." or takes a detour through ".". Inside editor/, the document window stands above its pages and
# its backup copies: no file but its own includes editor/frm3318m200.h. Prints every include that
# breaks a rule and exits 1 when there is one.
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

# One grep reads every include of the four trees; the rules below run in this shell, without a
# program started per file or per line.
mapfile -t includes < <(find src tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null |
                        xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' | sort || true)

for found in "${includes[@]}"; do
  file=${found%%:*}
  line=${found#*:}
  target=${line#*include}
  target=${target#"${target%%[!$' \t']*}"}
  quote=${target:0:1}
  path=${target:1}; path=${path%%[\">]*}
  if [[ "/$path/" == */../* ]]; then
    echo "$file: includes $target, a path with \"..\""; bad=1; continue
  elif [[ "/$path/" == */./* ]]; then
    echo "$file: includes $target, a path with \"./\""; bad=1; continue
  elif [ "$quote" = "<" ] && [ -n "${RANK[${path%%/*}]+x}" ] && [ "${path%%/*}" != "$path" ]; then
    echo "$file: includes $target, a project header in angle brackets"; bad=1; continue
  fi
  [ "${file%%/*}" = src ] && [ "$quote" = '"' ] || continue

  # src/: by folder, downward only.
  own=${file#src/}
  if [ "${own%/*}" = "$own" ]; then
    from=10 # main.cpp and other files at the top
    folder=
  else
    folder=${own%/*}
    [ -n "${RANK[$folder]+x}" ] || continue # told below
    from=${RANK[$folder]}
  fi
  if [ "${path%/*}" = "$path" ]; then
    echo "$file: includes \"$path\" without its folder; name it by its path from src/"; bad=1; continue
  fi
  tfolder=${path%/*}
  if [ -z "${RANK[$tfolder]+x}" ]; then
    echo "$file: includes \"$path\" from a folder with no rank ('$tfolder')"; bad=1
  elif [ "$tfolder" != "$folder" ] && [ "${RANK[$tfolder]}" -ge "$from" ]; then
    echo "$file: includes \"$path\" (rank ${RANK[$tfolder]}) from rank $from"; bad=1
  elif [ "$path" = editor/frm3318m200.h ] && [ "$folder" = editor ] && [[ "$own" != editor/frm3318m200.* ]]; then
    # The pages and the backup copies reach the document window through what it hands them (TabHost).
    echo "$file: includes \"editor/frm3318m200.h\", the window above it"; bad=1
  fi
done

# Every file of src/ sits at the top or in a ranked folder.
while IFS= read -r file; do
  own=${file#src/}
  folder=${own%/*}
  if [ "$folder" != "$own" ] && [ -z "${RANK[$folder]+x}" ]; then
    echo "$file: its folder '$folder' has no rank in scripts/check-includes.sh"; bad=1
  fi
done < <(find src \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$bad" -ne 0 ]; then
  echo "Includes must run downward only (see the ranks at the top of scripts/check-includes.sh), name"
  echo "project headers in double quotes by their folder and never take a path through \"..\" or \".\";"
  echo "in editor/, only the document window's own files include editor/frm3318m200.h."
  exit 1
fi
echo "Includes run downward: passed"
