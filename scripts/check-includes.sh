#!/usr/bin/env bash
# The include rules, stated here and only here (the guide and this check's message point at them). Every include or
# file that breaks one is printed, and the check exits 1.
#
# 1. Downward only. A file of src/ includes its own folder and folders of a lower rank, never a folder of its own
#    rank or above; where a lower folder must start something higher, it calls a hook the higher one sets.
#      rank 1  base                      text, number and time routines, errors
#      rank 2  document                  the configuration document, its file, codecs, ladder cells
#      rank 3  comm report               device records and protocol; the report's text
#      rank 4  platform                  stand-ins for the operating system's services
#      rank 5  widgets                   shared controls and helpers of every window
#      rank 6  serial                    the serial link and its dialogs
#      rank 7  hsc ladder messages       the features that edit one part of the document
#      rank 8  monitor printing          the features that show or print what the others edit
#      rank 9  editor                    the document window
#      rank 10 app                       the main window, files, options
#      rank 11 main.cpp and any other file at the top of src/
#    Every folder of src/ that holds code or is included from has a rank here (RANK below); a sub-folder of a
#    layer ("editor/pages") counts only once it is ranked.
# 2. By path, in double quotes. A file of src/ names every project header by its path from src/
#    ("editor/frm3318m200.h", never "frm3318m200.h"). In every C or C++ file of src/, tests/, bench/ and fuzz/,
#    whatever its ending (.hpp and .cc too), a project header is included in double quotes by its path from src/
#    (or tests/), never in angle brackets, and no include path climbs with ".." or takes a detour through ".".
# 3. The file named on the include line itself, in double quotes or angle brackets: no include through a macro
#    (#define X "app/frmMDI.h", #include X hides where it leads), no #include_next (it takes the next file of its
#    name along the search path, wherever that lies), no comment before the file's name (#include /* c */
#    "app/frmMDI.h"; one after it is fine), which this check does not read past.
# 4. In editor/, the document window stands above its pages and its backup copies: no file but its own includes
#    editor/frm3318m200.h (they reach it through what it hands them, TabHost).
# 5. In widgets/, the entry field and its checks stand in an order of their own (ENTRY_RANK below). A unit of that
#    order (its .h and .cpp; FieldLeaving.cpp is part of EntryField) reaches another unit of the order only when
#    that one has a lower rank, directly or through any chain of widgets/ files it includes, the files outside
#    the order included: KeptSelection.cpp including EntryField.h would make SelectOnEntry, which includes
#    KeptSelection.h, reach the field above it.
#      rank 3  EntryField (with FieldLeaving.cpp)    the field, its kinds of entry, its check and commit
#      rank 2  CheckBeforeActing                     the check before another control acts
#      rank 2  SelectOnEntry, PasteRule              the selection as a box is entered; what a paste puts in
#      rank 1  PageKeys                              the document's page keys, handed the check by the filter
# 6. The code of src/ is in .h and .cpp files only, so that these rules see all of it: any other file there but a
#    CMakeLists.txt is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A RANK=(
  [base]=1 [document]=2 [comm]=3 [report]=3 [platform]=4 [widgets]=5 [serial]=6
  [hsc]=7 [ladder]=7 [messages]=7 [monitor]=8 [printing]=8 [editor]=9 [app]=10
)

declare -A ENTRY_RANK=(
  [EntryField]=3 [FieldLeaving]=3 [CheckBeforeActing]=2 [SelectOnEntry]=2 [PasteRule]=2 [PageKeys]=1
)
declare -A PART_OF=([FieldLeaving]=EntryField)
# The units of widgets/ each unit includes ("A" -> " B C"), and the include that makes each step ("A B").
declare -A REACHES=() REACHES_BY=()

bad=0

KM391_CXX_SOURCE='.*\.(h|hh|hpp|hxx|h\+\+|H|inl|ipp|tcc|tpp|ixx|cppm|c|cc|cpp|cxx|c\+\+|C)'

# One grep reads every include of the four trees; the rules below run in this shell, without a
# program started per file or per line.
# Every C or C++ source and header counts, whatever its ending (.h, .hpp, .cc, .cxx, .inl, ...): src/
# holds only .h and .cpp files (below), and the other three trees are read the same way whatever they hold.
comment='/\*.*\*/[[:space:]]*'  # a comment before "#" or between "#" and "include" still makes an include line
mapfile -t includes < <(find src tests bench fuzz -type f -regextype posix-extended \
                          -regex "$KM391_CXX_SOURCE" -print0 2>/dev/null |
                        xargs -0 grep -HE "^[[:space:]]*($comment)?#[[:space:]]*($comment)?include" | sort || true)

blanks=$' \t' ends=$' \t\r'
for found in "${includes[@]}"; do
  file=${found%%:*}
  line=${found#*:}
  # The line read in order: "#", "include", the file's name, each after blanks; anything else there is told by
  # what it is.
  rest=${line#"${line%%[!$blanks]*}"}
  shown=${rest%"${rest##*[!$ends]}"}
  why=
  if [[ "$rest" == /[*/]* ]]; then
    why="a comment inside the include line, before the file's name (put it after the name)"
  else
    rest=${rest#\#}
    rest=${rest#"${rest%%[!$blanks]*}"}
    if [[ "$rest" == /[*/]* ]]; then
      why="a comment inside the include line, before the file's name (put it after the name)"
    elif [[ "$rest" == include_next* ]]; then
      why="an #include_next, which takes the next file of its name along the search path, wherever that lies; include the file by its path"
    fi
  fi
  target=${rest#include}
  target=${target#"${target%%[!$blanks]*}"}
  target=${target%"${target##*[!$ends]}"}
  quote=${target:0:1}
  path=${target:1}; path=${path%%[\">]*}
  if [ -z "$why" ]; then
    case "$target" in
      '"'* | '<'*) ;;
      /[*/]*) why="a comment inside the include line, before the file's name (put it after the name)" ;;
      [A-Za-z_]*) why="an include through a macro ($target), which hides where it leads; name the file in double quotes or angle brackets" ;;
      '\'*) why="an include whose file is named on the next line (a backslash carries the line on); name it on the include line" ;;
      '') why="an include that names no file" ;;
      *) why="an include of $target, not a file named in double quotes or angle brackets" ;;
    esac
  fi
  if [ -n "$why" ]; then
    echo "$file: $shown: $why"
    bad=1; continue
  elif [[ "/$path/" == */../* ]]; then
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
    from=11 # main.cpp and other files at the top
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
  elif [ "$folder" = widgets ] && [ "$tfolder" = widgets ]; then
    # Rule 5 is judged below, on the units of widgets/ and what each includes.
    stem=${own##*/}; stem=${stem%.*}; unit=${PART_OF[$stem]:-$stem}
    tstem=${path##*/}; tstem=${tstem%.*}; tunit=${PART_OF[$tstem]:-$tstem}
    if [ "$unit" != "$tunit" ] && [ -z "${REACHES_BY["$unit $tunit"]+x}" ]; then
      REACHES["$unit"]+=" $tunit"
      REACHES_BY["$unit $tunit"]="$file includes \"$path\""
    fi
  fi
done

# Rule 5: from every unit of the entry field's order, the widgets/ units it reaches, one step after another.
for unit in $(printf "%s\n" "${!ENTRY_RANK[@]}" | sort); do
  [ "${PART_OF[$unit]:-$unit}" = "$unit" ] || continue
  declare -A via=(["$unit"]=)
  queue=("$unit")
  while [ "${#queue[@]}" -gt 0 ]; do
    at=${queue[0]}; queue=("${queue[@]:1}")
    for next in ${REACHES[$at]:-}; do
      [ -z "${via[$next]+x}" ] || continue
      via[$next]=$at
      # What a unit of the order reaches is judged at that unit.
      [ -n "${ENTRY_RANK[$next]+x}" ] || { queue+=("$next"); continue; }
      if [ "${ENTRY_RANK[$next]}" -ge "${ENTRY_RANK[$unit]}" ]; then
        chain= step=$next
        while [ "$step" != "$unit" ]; do
          chain="${REACHES_BY["${via[$step]} $step"]}${chain:+; }$chain"
          step=${via[$step]}
        done
        echo "widgets/$unit (rank ${ENTRY_RANK[$unit]} of the entry field's order) reaches widgets/$next (rank ${ENTRY_RANK[$next]}): $chain"
        bad=1
      fi
    done
  done
  unset via
done

# Every file of src/ is a .h or .cpp file (or a CMakeLists.txt) and sits at the top or in a ranked folder.
while IFS= read -r file; do
  case "$file" in
    *.h | *.cpp | */CMakeLists.txt) ;;
    *) echo "$file: not a .h or .cpp file, whose includes this check would not read"; bad=1; continue ;;
  esac
  [ "${file##*/}" = CMakeLists.txt ] && continue
  own=${file#src/}
  folder=${own%/*}
  if [ "$folder" != "$own" ] && [ -z "${RANK[$folder]+x}" ]; then
    echo "$file: its folder '$folder' has no rank in scripts/check-includes.sh"; bad=1
  fi
done < <(find src ! -type d | sort)

if [ "$bad" -ne 0 ]; then
  echo "Each line above breaks one of the include rules, which the top of scripts/check-includes.sh states."
  exit 1
fi
echo "Includes run downward: passed"
