// vistamoor-tool: the program's parts from the command line, for users,
// install steps and tests.
#include "Command.h"
#include "util/Error.h"

#include <array>
#include <cstring>
#include <iostream>

namespace {

using vm::tool::Command;

// A dispatch table searched in order by main. "actor" is listed twice so the help shows both usage
// lines; main runs the first match, and both entries call ActorCommand. Entries inside the #ifdef
// blocks exist only when those macros are defined at build time.
constexpr std::array kCommands{
    Command{"store", "store get SECTION NAME | set SECTION NAME TEXT | list SECTION | erase SECTION | dump",
            vm::tool::StoreCommand},
    Command{"fit", "fit WxH --screen SWxSH", vm::tool::FitCommand},
    Command{"styles", "styles", vm::tool::StylesCommand},
#ifdef VISTAMOOR_TOOL_IMAGES
    Command{"render", "render --style N --progress P [--step S] --old A --new B --out F.png|F.ppm",
            vm::tool::RenderCommand},
    Command{"contact-sheet", "contact-sheet --out F.png [--size WxH]", vm::tool::ContactSheetCommand},
    Command{"load", "load FILE --screen WxH --out OUT.png", vm::tool::LoadCommand},
#endif
    Command{"actor", "actor info LIB | frames LIB ANIMATION --out FILE.png [--scale N]", vm::tool::ActorCommand},
    Command{"actor", "actor play LIB (ANIMATION | --state S) [--speed P] [--for MS]", vm::tool::ActorCommand},
    Command{"lzrw-decompress", "lzrw-decompress IN OUT", vm::tool::LzrwCommand},
    Command{"exif", "exif FILE", vm::tool::ExifCommand},
    Command{"caption", "caption PHOTO [--exif-template FILE] [--noexif-template FILE]", vm::tool::CaptionCommand},
    Command{"describe", "describe PHOTO [--set TEXT | --clear]", vm::tool::DescribeCommand},
    Command{"move-path", "move-path --from X,Y --to X,Y [--step N]", vm::tool::MovePathCommand},
    Command{"balloon", "balloon place --anchor L,T,R,B --work L,T,R,B --panel W,H [--kind K] [--rtl]",
            vm::tool::BalloonCommand},
    Command{"folders", "folders run (load | add DIR | click PATH | remove PATH | clear | print | save)...",
            vm::tool::FoldersCommand},
    Command{"m3u", "m3u read FILE | write FILE PATH...", vm::tool::M3uCommand},
    Command{"order", "order next [--count N] | reset   (the show's stored photo order)", vm::tool::OrderCommand},
    Command{"screensaver", "screensaver   (the X screensaver's state; status 0 when it is on)",
            vm::tool::ScreenSaverCommand},
    Command{"trash", "trash FILE   (into the desktop trash; prints the trashed file and its info file)",
            vm::tool::TrashCommand},
    Command{"untrash", "untrash INFOFILE   (puts the file an info file names back where it was)",
            vm::tool::UntrashCommand},
#ifdef VM_TOOL_PLAY
    Command{"play", "play FILE...", vm::tool::PlayCommand},
#endif
};

// Returns 2 so callers can pass a usage error straight back as the exit status.
int Usage(std::ostream& out)
{
    out << "usage: vistamoor-tool COMMAND ...\n";
    for (const Command& c : kCommands)
        out << "  " << c.usage << "\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // With no command word, the usage goes to stderr with status 2.
    if (argc < 2)
        return Usage(std::cerr);
    // Asking for help explicitly prints the same list to stdout and succeeds.
    if (std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0) {
        Usage(std::cout);
        return 0;
    }
    for (const Command& c : kCommands) {
        // Names must match exactly, including case.
        if (std::strcmp(argv[1], c.name) != 0)
            continue;
        try {
            // The command receives only the words after its own name, and its return value becomes
            // the exit status.
            return c.run(vm::tool::Args(argv + 2, argv + argc));
        } catch (const std::exception& e) {
            // Any exception a command lets escape is reported with the tool's prefix and exits
            // with status 2.
            std::cerr << "vistamoor-tool: " << e.what() << "\n";
            return 2;
        }
    }
    // Reached only when no entry matched, so the unknown name is reported before the usage list.
    std::cerr << "vistamoor-tool: unknown command \"" << argv[1] << "\"\n";
    return Usage(std::cerr);
}
