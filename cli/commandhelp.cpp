#include "cli/commandhelp.h"

namespace inkwright {

QString RenameCommandHelp()
{
    return QStringLiteral(
        "Usage: inkwright-rename --mode N --words X [--page Y] (--to DIR | --beside)\n"
        "                        [--dry-run] [--engine E] [--] FILE...\n"
        "       inkwright-rename --help\n"
        "\n"
        "Writes a byte-for-byte copy of every FILE under a new name made from its first X\n"
        "words. The files themselves are never changed. A name that is taken gets \"!\"\n"
        "characters before the extension until it is free; no file is ever replaced.\n"
        "\n"
        "Options:\n"
        "  --mode N     where the words are read:\n"
        "                 0 or body    the body, from page 1\n"
        "                 1 or header  the header of the first section\n"
        "                 2 or footer  the footer of the first section\n"
        "                 3 or page2   the body, from page 2\n"
        "                 4 or last    the body, from the last page\n"
        "                 5 or page    the body, from page Y (needs --page)\n"
        "  --words X    how many words form the name; X is a number (2.5 rounds to 2,\n"
        "               3.5 to 4); a document with fewer words keeps its own name\n"
        "  --page Y     the page to read in mode 5 (only with mode 5)\n"
        "  --to DIR     write the copies into the folder DIR\n"
        "  --beside     write each copy into the folder of its original\n"
        "  --dry-run    print the names a real run would use and write nothing\n"
        "  --engine E   the reader: auto (the default: built-in, LibreOffice where that\n"
        "               is needed and installed), native or libreoffice\n"
        "  -h, --help   show this text\n"
        "  --           every argument after it is a FILE, even one that starts\n"
        "               with \"-\"\n"
        "\n"
        "Output: one line per file, \"SOURCE -> TARGET\" (\"(no copy)\" when none was\n"
        "written), on standard output; each error report on one line on standard error.\n"
        "\n"
        "Exit status: 0 when every file got its copy and no error was reported,\n"
        "1 otherwise, 2 for bad usage.\n"
        "\n"
        "Example:\n"
        "  inkwright-rename --mode body --words 5 --to ~/Renamed ~/Scans/*.docx\n");
}

} // namespace inkwright
