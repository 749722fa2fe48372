/*
 * Builds the rename command's usage text. The list of modes is generated from the RenameModes
 * table and fills the text's only %1 marker, between the --mode and --words entries. The rest is
 * fixed text, so the generated list follows the table, while the fixed lines that mention modes
 * follow only their own wording.
 */
#include "cli/commandhelp.h"

#include "engine/rename/renamemode.h"

namespace inkwright {

namespace {

// One line per row of the mode table: its number, its name and where it reads.
QString modeLines()
{
    // Every line ends in a newline, so the fixed text after %1 starts on its own line, and an
    // empty table leaves nothing between --mode and --words.
    QString lines;
    // One line per table row, in table order. Each line has a 22-space indent, the number from
    // IndexOf, "or", the name padded on the right to 7 characters (the negative field width), then
    // the help text.
    for (const RenameModeRow& row : RenameModes) {
        // Only the PageY row gets this note, which matches the fixed --page entry that allows the
        // option with that mode alone.
        const QString needs
            = row.mode == RenameMode::PageY ? QStringLiteral(" (needs --page)") : QString();
        // Each arg call fills the lowest-numbered marker still present: %1 with the number, then
        // %2 with the padded name, then %3 and %4 with the help and the note. A row numbered 1
        // named "body" with help "the body" gives "1 or body    the body"; a name longer than 7
        // characters is not cut.
        lines += QStringLiteral("                      %1 or %2 %3%4\n")
                     .arg(IndexOf(row.mode))
                     .arg(row.name.toString(), -7)
                     .arg(row.help.toString(), needs);
    }
    return lines;
}

} // namespace

// Returns the same text on every call; only the mode list is computed each time.
QString RenameCommandHelp()
{
    // This text contains a single % marker, which arg replaces with the mode lines; a percent sign
    // followed by a digit added to it would also be read as a marker. The --page entry names mode
    // 5 in fixed text, while the mode list takes its numbers from IndexOf, so a change to the
    // table's order does not change that entry. Option descriptions begin at column 20, and the
    // generated mode lines are indented two columns further.
    return QStringLiteral(
        "Usage: inkwright-rename --mode N --words X [--page Y] (--to DIR | --beside)\n"
        "                        [OPTION...] [--] FILE...\n"
        "       inkwright-rename --mode N --words X (--to DIR | --beside)\n"
        "                        --files-from LIST [--files-from LIST...] [OPTION...]\n"
        "       inkwright-rename --undo [JOURNAL]\n"
        "       inkwright-rename --help | --version\n"
        "\n"
        "Writes a byte-for-byte copy of every FILE under a new name made from its first X\n"
        "words. The files themselves are never changed. A name that is taken gets \"!\"\n"
        "characters before the extension until it is free; no file is ever replaced.\n"
        "It reads Word 2007 and later, Word 97-2003, OpenDocument text, PDF and plain text\n"
        "(UTF-8, UTF-16 with a byte-order mark, else Windows-1252), each recognised by its\n"
        "content.\n"
        "\n"
        "Options:\n"
        "  --mode N          where the words are read:\n"
        "%1"
        "  --words X         how many words form the name; X is a number of at least 1\n"
        "                    (2.5 rounds to 2, 3.5 to 4); a document with fewer words\n"
        "                    keeps its own name\n"
        "  --page Y          the page to read in mode 5 (only with mode 5)\n"
        "  --to DIR          write the copies into the folder DIR\n"
        "  --beside          write each copy into the folder of its original\n"
        "  --dry-run         print the names a real run would use and write nothing\n"
        "  --engine E        the reader: auto (the default: built-in, LibreOffice where\n"
        "                    that is needed and installed), native or libreoffice\n"
        "  --files-from LIST also rename the files listed in LIST, one a line (\"-\":\n"
        "                    standard input), read as the run goes; given more than\n"
        "                    once, the lists are read in turn, after the FILEs\n"
        "  -0, --null        LIST is NUL-separated, and every output record ends with\n"
        "                    NUL instead of a newline, its paths written as they are\n"
        "  --report FILE     write every document's outcome to FILE, a new file (one\n"
        "                    that exists is never replaced), in the journal's format\n"
        "                    (with --dry-run too, the copy columns then empty); \"-\":\n"
        "                    to standard output, in place of the records\n"
        "  --report-format F the report's format: tsv (the default) or jsonl, one JSON\n"
        "                    object per document (source, target, status, words,\n"
        "                    reason, size, mtime_ns, sha256, shard) and no header, so\n"
        "                    that the reports of many processes concatenate\n"
        "  --shard K/N       take only the documents of shard K of N (1 <= K <= N): N\n"
        "                    processes over one list take each document exactly once,\n"
        "                    by a hash of its absolute path; \"slurm\": K and N from\n"
        "                    SLURM_ARRAY_TASK_ID, _MIN and _COUNT (read only then)\n"
        "  --resume          skip, as \"skipped\", each document that an earlier run\n"
        "                    with the same mode, words, page and --to DIR or --beside\n"
        "                    copied from the file as it is now (same size and time),\n"
        "                    while that copy is still unchanged in its place\n"
        "  --jobs N          read N documents at once (default: one per core), fewer\n"
        "                    where the limits on open files and memory (ulimit -n, -v)\n"
        "                    leave no room; the names and the output are those of a\n"
        "                    run one by one\n"
        "  -q, --quiet       print only the failures\n"
        "  -v, --verbose     add every failed step, with its procedure and line\n"
        "  --no-journal      run without a journal: nothing of the run can then be\n"
        "                    undone\n"
        "  --undo [JOURNAL]  remove the copies a run made (default: the newest run),\n"
        "                    each only while it is as it was written; takes no option\n"
        "                    of a rename\n"
        "  --version         print the version\n"
        "  -h, --help        show this text\n"
        "  --                every argument after it is a FILE, even one that starts\n"
        "                    with \"-\"\n"
        "An option given twice is an error, but for --files-from.\n"
        "\n"
        "Output: one record per file on standard output, \"SOURCE -> TARGET\", or\n"
        "\"SOURCE -> (no copy)\" when none was written; a control character or backslash\n"
        "in a path is written as \\n, \\t, \\\\ or \\xHH (not with -0). On standard error one\n"
        "line per file that did not get its words, \"inkwright-rename: SOURCE: REASON\";\n"
        "on a terminal also the progress and a summary. A reason is escaped as a path is.\n"
        "\n"
        "Every run that writes copies is recorded in $XDG_STATE_HOME/inkwright/runs\n"
        "(~/.local/state/inkwright/runs), one journal per run; the newest 100 are kept.\n"
        "A name that is not valid UTF-8 is refused, never read as another name.\n"
        "\n"
        "Exit status:\n"
        "  0      every file got its copy under its new or its own name, or had one\n"
        "         already (with --undo: every copy was removed or was already gone)\n"
        "  1      some files failed, or the report or the journal could not be written\n"
        "         (with --undo: some copies were kept)\n"
        "  2      bad usage, or a report that would replace a file\n"
        "  128+N  the run was ended by signal N (its scratch files removed)\n"
        "\n"
        "Examples:\n"
        "  inkwright-rename --mode body --words 5 --to ~/Renamed ~/Scans/*.docx\n"
        "  find ~/Scans -name '*.docx' -print0 |\n"
        "      inkwright-rename -0 --files-from - --mode body --words 5 --to ~/Renamed\n"
        "  inkwright-rename --mode header --words 3 --beside --dry-run --report plan.tsv *.odt\n"
        "  inkwright-rename --mode body --words 5 --to /shared/out --shard 3/8 --resume\n"
        "      --report shard3.jsonl --report-format jsonl --files-from all.txt\n"
        "  inkwright-rename --undo\n")
        .arg(modeLines());
}

} // namespace inkwright
