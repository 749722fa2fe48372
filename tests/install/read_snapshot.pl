#!/usr/bin/perl
# Prints the sample list that the program recorded in its settings file: the value of the key
# Snapshot, with the settings file's escapes undone and the "marigold" scramble taken off.
# Usage: read_snapshot.pl <Inkwright.conf>
use strict;
use warnings;

my %escapes = (a => "\a", b => "\b", f => "\f", n => "\n", r => "\r", t => "\t", v => "\x0b",
    0 => "\0");
my $key = "marigold";

while (my $line = <>) {
    next unless $line =~ /^Snapshot=(.*)$/;
    my $value = $1;
    utf8::decode($value);
    $value = $1 if $value =~ /^"(.*)"$/;
    $value =~ s/\\(?:x([0-9a-fA-F]+)|(.))/defined $1 ? chr(hex $1) : ($escapes{$2} \/\/ $2)/ge;
    my $plain = "";
    for my $i (0 .. length($value) - 1) {
        my $v = ord(substr($value, $i, 1)) - ord(substr($key, $i % length($key), 1));
        $plain .= chr($v <= 0 ? $v + 255 : $v);
    }
    print $plain, "\n";
    exit 0;
}
exit 1;
