// hkmj_pack_pictures ASSET_DIR: packs the folder's pictures into ASSET_DIR/pictures.pack, the
// form the game loads at start (see app/picture_pack.hpp). Run by the build after the pictures
// are generated.

#include <iostream>

#include "app/picture_pack.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hkmj_pack_pictures ASSET_DIR\n";
        return 2;
    }
    std::string error = hk::app::writePicturePack(argv[1]);
    if (!error.empty()) {
        std::cerr << "hkmj_pack_pictures: " << error << "\n";
        return 1;
    }
    return 0;
}
