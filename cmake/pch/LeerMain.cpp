// The host of a precompiled header (cmake/Pch.cmake); it has no code.
int main() { return 0; }
