#!/usr/bin/env bash
# complete.bash COMPLETION LINE: prints, one a line, what bash's completion for zamctl offers at
# the end of LINE, as a Tab pressed there would. Run in the folder whose files it may offer.
source /usr/share/bash-completion/bash_completion
source "$1"
# Bash accepts compopt only during a real Tab press; its options do not change the offers.
compopt() { :; }

line=$2
# The words as readline splits them: blanks separate words, and a run of = or : is a word of its
# own (both are in COMP_WORDBREAKS).
COMP_WORDS=()
word=""
for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ $c == ' ' ]]; then
        [[ -n $word ]] && COMP_WORDS+=("$word")
        word=""
    elif [[ $c == [=:] ]]; then
        [[ -n $word && $word != *[=:] ]] && COMP_WORDS+=("$word") && word=""
        word+=$c
    else
        [[ -n $word && $word == *[=:] ]] && COMP_WORDS+=("$word") && word=""
        word+=$c
    fi
done
COMP_WORDS+=("$word")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
COMPREPLY=()
_zamctl zamctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
for reply in "${COMPREPLY[@]}"; do
    printf '%s\n' "$reply"
done
