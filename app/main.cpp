// Operation Tenfold: start-up. Everything happens in run_game.cpp.
#include "app_options.h"
#include "run_game.h"

int main(int argc, char** argv) {
    tf::AppOptions options;
    if (int code = tf::ParseAppOptions(argc, argv, options); code >= 0) return code;
    return tf::RunGame(options);
}
