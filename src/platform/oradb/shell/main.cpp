#include "shell.h"

int main(int argc, char** argv)
{
    return platform::oradb::runShell(argc, argv);
}
