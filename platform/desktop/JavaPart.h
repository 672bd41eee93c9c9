#pragma once

#include <optional>
#include <string>

// The files of the Java part as the launcher finds them: its jars, and the archive of its classes that its build
// makes for a quick launch. The VM takes a damaged archive on trust and dies of it, so each is checked first.
namespace desktop {

/// The jars of the Java part, separated by colons.
std::string classPath();

/// The class archive; beside it, lines written when it was made: its size and checksum, the class path, and the size
/// and time of each jar, which the VM holds it against.
std::string classArchive();

/// What is wrong with the jars, in one line that names the file: a jar that is missing, unreadable or not whole.
/// Empty when nothing is.
std::string problemWithJavaPart(const std::string& classPath);

/// Why the archive is to be left out: it is missing, cut short, damaged, or made for another Java part. Nothing when
/// it is the one made with these jars.
std::optional<std::string> problemWithArchive(const std::string& archive, const std::string& classPath);

}  // namespace desktop
