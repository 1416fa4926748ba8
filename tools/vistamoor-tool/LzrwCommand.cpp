// lzrw-decompress IN OUT: one compressed stream, as an animation resource
// stores it, to its decoded bytes.
#include "Command.h"
#include "character/oaLZRWKH.h"
#include "util/Error.h"
#include "util/RegularFile.h"

#include <fstream>
#include <iostream>

namespace vm::tool {

int LzrwCommand(const Args& args)
{
    if (args.size() != 2) {
        std::cerr << "usage: vistamoor-tool lzrw-decompress IN OUT\n";
        return 2;
    }
    std::vector<uint8_t> stream;
    // The read is bounded by bounds::kActorLibrary. Any status other than Ok becomes an Error,
    // which main reports with status 2.
    if (const FileStatus status = ReadRegularFile(args[0], bounds::kActorLibrary, stream); status != FileStatus::Ok)
        throw Error("cannot read " + args[0] + ": it " + DescribeFileStatus(status, bounds::kActorLibrary));
    std::vector<uint8_t> decoded;
    DecompressStream(stream, decoded);
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(decoded.data()), std::streamsize(decoded.size()));
    // The stream state after flush also reflects a failed open or write, so this one check covers
    // all three.
    if (!out.flush())
        throw Error("cannot write " + args[1]);
    // Prints the compressed and decoded sizes, e.g. "1200 bytes decoded to 4096".
    std::cout << stream.size() << " bytes decoded to " << decoded.size() << "\n";
    return 0;
}

} // namespace vm::tool
