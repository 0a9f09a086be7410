/*
 * Passes the arguments to Startup and exits with run()'s result.
 */
#include "app/Startup.h"

int main(int argc, char** argv) {
    return tessary::Startup(argc, argv).run();
}
