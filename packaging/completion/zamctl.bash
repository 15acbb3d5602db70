# bash completion for zamctl                                    -*- shell-script -*-

# The commands, each with the options it takes (--help goes with every one). A command of two
# words ("history show") is one key; a new command is one line here and, if it takes operands,
# one line in _zamctl_operands. An option that takes a value is also one line in
# _zamctl_option_values.
declare -gA _zamctl_options=(
    [ports]="--long"
    [doctor]="--port --json"
    [identify]="--port --trace --label --json"
    [get]="--port --trace -o --output --label --json"
    [send]="--port --trace --verify --no-backup --changed-only --label --json"
    [image]=""
    [diff]="--port --trace --label"
    [history]="--limit --port --json -o --site --label --history-server --insecure-server"
    [history sync]="--history-server --insecure-server"
    [history show]="-o --json"
    [restore]="--port --trace --verify --no-backup --changed-only --label --json"
    [program]="--port --all-ports --once --no-verify --write-all --log --json --site --labels --ask-label --allow-reuse --history-server --insecure-server"
    [modules]="--site --json --history-server --insecure-server"
    [drift]="--site --json --history-server --insecure-server"
    [module]="--site --history-server --insecure-server"
    [module relabel]="--site --history-server --insecure-server"
    [module retire]="--site --history-server --insecure-server"
)

# What each operand of a command is, in order: "file" a settings file, "settings" a settings
# file, the word module or a history entry (history:ID).
declare -gA _zamctl_operands=(
    [send]="file"
    [program]="file"
    [image]="file"
    [diff]="settings settings"
    [drift]="file"
)

# The options before a command, and what the options that take a value take.
_zamctl_general_options="--port --trace --history-server --insecure-server --site --help --version"
declare -gA _zamctl_option_values=(
    [--port]=port
    [-o]=file
    [--output]=file
    [--limit]=number
    [--log]=file
    [--labels]=file
    [--history-server]=uri
    [--site]=text
    [--label]=text
)

_zamctl_ports()
{
    local program=$1
    local IFS=$'\n'
    COMPREPLY=($(compgen -W "$("$program" ports 2>/dev/null)" -- "$cur"))
}

_zamctl_history_ids()
{
    # The first column of "zamctl history" is the entry's number; a store that does not answer
    # within two seconds offers none.
    local program=$1
    timeout 2 "$program" history 2>/dev/null | awk '$1 ~ /^[0-9]+$/ { print "history:" $1 }'
}

_zamctl_operand()
{
    local program=$1 kind=$2
    case $kind in
    file)
        _filedir zam
        ;;
    settings)
        if [[ $cur == history:* ]]; then
            COMPREPLY+=($(compgen -W "$(_zamctl_history_ids "$program")" -- "$cur"))
            __ltrim_colon_completions "$cur"
            return
        fi
        _filedir zam
        COMPREPLY+=($(compgen -W "module history:" -- "$cur"))
        [[ ${COMPREPLY[*]} == history: ]] && compopt -o nospace
        ;;
    esac
}

_zamctl()
{
    local cur prev words cword split
    _init_completion -s -n : || return
    local program=$1

    case ${_zamctl_option_values[$prev]-} in
    port)
        _zamctl_ports "$program"
        return
        ;;
    file)
        _filedir zam
        return
        ;;
    esac
    $split && return

    # The words before the cursor that are neither options nor their values.
    local -a args=()
    local i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        -*) [[ -n ${_zamctl_option_values[${words[i]}]-} ]] && ((i++)) ;;
        *) args+=("${words[i]}") ;;
        esac
    done

    # The command: the longest table key the first words make.
    local command="" n
    for ((n = ${#args[@]}; n > 0; n--)); do
        if [[ -v _zamctl_options["${args[*]:0:n}"] ]]; then
            command="${args[*]:0:n}"
            break
        fi
    done

    if [[ $cur == -* ]]; then
        local options=$_zamctl_general_options
        [[ -n $command ]] && options="--help ${_zamctl_options[$command]}"
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    # The next word of a command of several words, or the command itself.
    local -a next=()
    local key prefix="${args[*]}"
    if [[ -z $command || $command == "$prefix" ]]; then
        for key in "${!_zamctl_options[@]}"; do
            if ((${#args[@]} == 0)); then
                next+=("${key%% *}")
            elif [[ $key == "$prefix "* ]]; then
                key=${key#"$prefix "}
                next+=("${key%% *}")
            fi
        done
    fi
    if ((${#next[@]} > 0)); then
        COMPREPLY=($(compgen -W "${next[*]}" -- "$cur"))
    fi
    [[ -z $command ]] && return

    local -a kinds=(${_zamctl_operands[$command]-})
    local index=$((${#args[@]} - n))
    ((index < ${#kinds[@]})) && _zamctl_operand "$program" "${kinds[index]}"
} &&
    complete -F _zamctl zamctl
