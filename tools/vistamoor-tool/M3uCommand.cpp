// m3u read FILE | m3u write FILE PATH...: the music page's playlists.
#include "Command.h"
#include "dialog/M3u.h"

#include <iostream>

namespace vm::tool {

int M3uCommand(const Args& args)
{
    if (args.size() == 2 && args[0] == "read") {
        for (const std::string& path : ReadM3uFile(args[1]))
            std::cout << path << '\n';
        return 0;
    }
    if (args.size() >= 2 && args[0] == "write") {
        WriteM3uFile(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        return 0;
    }
    std::cerr << "usage: vistamoor-tool m3u read FILE | m3u write FILE PATH...\n";
    return 2;
}

} // namespace vm::tool
