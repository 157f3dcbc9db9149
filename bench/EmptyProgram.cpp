// The floor of whole-process timing: a program that starts and ends doing
// nothing, built with the same compiler and flags as the app.

int main() {}
