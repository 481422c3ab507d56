#!/usr/bin/env bash
# Checks that the program installs its application-wide event filters in one place: only
# src/widgets/ApplicationFilters.cpp installs a filter on the application, where the filters see an event in
# their written order. Anywhere else in src/ it refuses:
# - installEventFilter called on the application: qApp, qGuiApp, Q(Core|Gui)Application::instance(), or a
#   name the file gives the application (QApplication app(...); auto* a = qApp; QCoreApplication* a = ...),
#   through a cast too;
# - installEventFilter called without an object in a class derived from Q(Core|Gui)Application;
# - installNativeEventFilter, which is application-wide by nature.
# A filter installed on a widget or another object is no concern of this check. Comments and string literals
# are not read. Prints every call it refuses and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

bad=0
while IFS= read -r file; do
  [ "$file" = src/widgets/ApplicationFilters.cpp ] && continue
  perl -0777 -ne '
    my $file = $ARGV;
    my $text = $_;
    # Comments and literals out, line breaks kept so that a finding names its line.
    $text =~ s{//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\x27(?:\\.|[^\x27\\\n])*\x27}{
      my $gone = $&; ($gone =~ tr/\n//) ? "\n" x ($gone =~ tr/\n//) : " " }gse;
    # The names this file gives the application.
    my $app = qr/\bqApp\b|\bqGuiApp\b|\bQ(?:Core|Gui)?Application\s*::\s*instance\s*\(\s*\)/;
    my %names;
    while ($text =~ /\bQ(?:Core|Gui)?Application\b\s*(?:const\s*)?[*&]*\s*(?:const\s*)?(\w+)\s*[(){};=,]/g) {
      $names{$1} = 1 unless $1 eq "instance";
    }
    my $changed = 1;
    while ($changed) {
      $changed = 0;
      my $known = join("|", map { quotemeta } keys %names);
      my $source = $known ? qr/$app|&\s*(?:$known)\b|\b(?:$known)\b/ : $app;
      while ($text =~ /(\w+)\s*(?:=|\{)\s*(?:(?:static|dynamic|qobject)_cast\s*<[^<>]*>\s*\(\s*)?(?:$source)/g) {
        next if $names{$1} || $1 eq "return";
        $names{$1} = 1;
        $changed = 1;
      }
    }
    my $known = join("|", map { quotemeta } keys %names);
    my $theApp = $known ? qr/$app|\b(?:$known)\b/ : $app;
    my $derived = $text =~ /:\s*(?:public|protected|private)?\s*Q(?:Core|Gui)?Application\b/;
    sub line_of { my ($t, $pos) = @_; return 1 + (substr($t, 0, $pos) =~ tr/\n//); }
    while ($text =~ /installNativeEventFilter\s*\(/g) {
      printf "%s:%d: installs a native event filter, which is application-wide\n", $file, line_of($text, $-[0]);
      $main::bad = 1;
    }
    while ($text =~ /installEventFilter\s*\(/g) {
      my $at = $-[0];
      # The object the call is made on: the postfix expression before "->" or ".", brackets balanced.
      my $before = substr($text, 0, $at);
      my $object = "";
      if ($before =~ /(?:->|\.)\s*$/) {
        my $i = length($before) - length($&);
        --$i while $i > 0 && substr($before, $i - 1, 1) =~ /\s/;
        my $depth = 0;
        my $j = $i - 1;
        for (; $j >= 0; --$j) {
          my $c = substr($before, $j, 1);
          if ($j > 0 && substr($before, $j - 1, 2) eq "->") { --$j; next; }
          if ($c eq ")" || $c eq "]" || $c eq ">") { ++$depth; next; }
          if ($c eq "(" || $c eq "[" || $c eq "<") { last if $depth == 0; --$depth; next; }
          next if $depth > 0 || $c =~ /[\w:.*&]/;
          # Space inside the chain ("qApp\n  ->", "a :: instance ( )"): the chain goes on before it when the
          # space stands next to "->", ".", "::" or an opening bracket.
          if ($c =~ /\s/) {
            my $k = $j;
            --$k while $k > 0 && substr($before, $k, 1) =~ /\s/;
            my $left = substr($before, $k, 1);
            my $right = substr($before, $j + 1, 1);
            if ($left =~ /[.:]/ || ($left eq ">" && $k > 0 && substr($before, $k - 1, 1) eq "-") ||
                $right =~ /[.:(\[]/ || substr($before, $j + 1, 2) eq "->") {
              $j = $k + 1;
              next;
            }
          }
          last;
        }
        $object = substr($before, $j + 1, $i - $j - 1);
        $object =~ s/\s+//g;
      }
      my $line = line_of($text, $at);
      if ($object ne "" && $object =~ $theApp) {
        print "$file:$line: installs an event filter on the application ($object)\n";
        $main::bad = 1;
      } elsif ($object eq "" && $derived) {
        print "$file:$line: installs an event filter on the application it derives from\n";
        $main::bad = 1;
      }
    }
    END { exit($main::bad ? 1 : 0); }
  ' "$file" || bad=1
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ "$bad" -ne 0 ]; then
  echo "Application-wide event filters are installed in src/widgets/ApplicationFilters.cpp only, in their"
  echo "written order (InstallApplicationFilters): add a filter to its list there, with the reason for its place."
  exit 1
fi
echo "Application-wide filters in one place: passed"
