/*
 * Hands the arguments to HostApplication::run and returns its exit code.
 */
#include "app/HostApplication.h"

int main(int argc, char **argv)
{
    return HostApplication::run(argc, argv);
}
