#!/usr/bin/env zsh
# [ZAM_ZCOMPDUMP=FILE] complete.zsh FOLDER LINE: prints, one a line, what zsh's completion offers at the end of LINE,
# as a Tab pressed there would, with the completion functions of FOLDER first in $fpath. It types
# LINE and a Tab into an interactive zsh on a pseudo-terminal; that zsh prints every match it adds
# and leaves when the completion ends. Run in the folder whose files it may offer.
zmodload zsh/zpty
zpty shell zsh -f -i
# compinit takes seconds to index $fpath; a dump file named in ZAM_ZCOMPDUMP keeps the index.
zpty -w shell "PROMPT=''; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u ${ZAM_ZCOMPDUMP:+-d ${(q)ZAM_ZCOMPDUMP}}"
zpty -w shell 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" insert-tab false'
zpty -w shell 'bindkey "^I" complete-word; comppostfuncs=(exit)'
# Every match added is printed after a marker (spelled in two pieces, so that the terminal's echo
# of this definition does not carry it); calls that only ask (-O, -A, -D) pass through untouched.
zpty -w shell 'compadd() {
    if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
    local -a hits; builtin compadd -A hits "$@"; builtin compadd "$@"
    local hit; for hit in $hits; do print -r -- "OFF""ER:$hit"; done
}'
zpty -w shell "$2"$'\t'
local line
# The first match shares its line with the echo of what was typed.
while zpty -r shell line; do
    [[ $line == *OFFER:* ]] && print -r -- ${${line##*OFFER:}%%[$'\r\n']*}
done
exit 0
