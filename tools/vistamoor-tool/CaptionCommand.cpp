// caption PHOTO [--exif-template FILE] [--noexif-template FILE]: the text the
// show would have the character say for the photo, from the stored templates
// unless files give others.
#include "Command.h"
#include "platform/SystemStatus.h"
#include "metadata/Caption.h"
#include "settings/Config.h"
#include "util/AtomicFile.h"
#include "util/Error.h"
#include "util/RegularFile.h"

#include <iostream>

namespace vm::tool {

int CaptionCommand(const Args& args)
{
    // Prints the usage and gives exit status 2.
    auto bad = [] {
        std::cerr << "usage: vistamoor-tool caption PHOTO [--exif-template FILE] [--noexif-template FILE]\n";
        return 2;
    };
    if (args.empty())
        return bad();
    std::string exifFile, noExifFile;
    // After the photo, the words must come in option and value pairs, so a dangling option or an
    // unknown name is bad use.
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return bad();
        if (args[i] == "--exif-template")
            exifFile = args[i + 1];
        else if (args[i] == "--noexif-template")
            noExifFile = args[i + 1];
        else
            return bad();
    }

    CaptionTemplates templates;
    // The stored settings are read only when at least one template file is missing, so giving both
    // never touches the configuration.
    if (exifFile.empty() || noExifFile.empty()) {
        TShowSettings settings;
        ReadConfig(SettingsStore(), settings);
        templates = {settings.ExifFormat, settings.NoExifFormat};
    }
    // An empty path keeps the stored template. A file that fails the regular-file read, including
    // one over kTemplateFile, stops the command with the described reason.
    auto load = [](const std::string& path, std::string& into) {
        if (path.empty())
            return;
        if (const FileStatus status = ReadRegularFile(path, bounds::kTemplateFile, into); status != FileStatus::Ok)
            throw Error("Cannot open file \"" + path + "\": it " + DescribeFileStatus(status, bounds::kTemplateFile));
    };
    load(exifFile, templates.exif);
    load(noExifFile, templates.noExif);

    CaptionSources sources;
    sources.photoPath = args[0];
    sources.facts = ReadPhotoFacts(args[0]);
    // Memory and clock are read at this moment, so two runs on the same photo can print different
    // text.
    sources.freeMemoryPercent = FreeMemoryPercent();
    sources.now = NowDateTime();
    std::cout << ReturnSpeakInfo(templates, sources, SystemFormatSettings()) << "\n";
    return 0;
}

} // namespace vm::tool
