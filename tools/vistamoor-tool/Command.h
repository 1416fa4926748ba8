#pragma once
// A sub-command of vistamoor-tool. Each one lives in its own file and returns
// the process exit status: 0 done, 1 a negative answer, 2 bad use or an error.
#include <iosfwd>
#include <string>
#include <vector>

namespace vm::tool {

using Args = std::vector<std::string>; // the words after the sub-command's name

struct Command {
    const char* name;
    const char* usage; // shown by "vistamoor-tool help"
    int (*run)(const Args& args);
};

int StoreCommand(const Args& args);
int FitCommand(const Args& args);
int StylesCommand(const Args& args);
int RenderCommand(const Args& args);
int ContactSheetCommand(const Args& args);
int ActorCommand(const Args& args);
int ActorPlayCommand(const Args& args); // "actor play ...", reached through ActorCommand
int LzrwCommand(const Args& args);
int ExifCommand(const Args& args);
int CaptionCommand(const Args& args);
int DescribeCommand(const Args& args);
int PlayCommand(const Args& args); // GUI builds only
int MovePathCommand(const Args& args);
int BalloonCommand(const Args& args);
int FoldersCommand(const Args& args);
int M3uCommand(const Args& args);
int ScreenSaverCommand(const Args& args);
int OrderCommand(const Args& args);
int LoadCommand(const Args& args); // GUI builds only
int TrashCommand(const Args& args);
int UntrashCommand(const Args& args);

} // namespace vm::tool
