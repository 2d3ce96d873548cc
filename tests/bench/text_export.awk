# The text export's layout written from a data-log file by awk: the yardstick of
# export_bench (header, then label, a blank and the value right-aligned in 10).
BEGIN { FS = "\t"; RS = "\r\n"; ORS = "\r\n"; printf "Date/Time           %10s\r\n", "PV" }
NF == 4 {
    value = $3
    if (value == "1E+308") value = "1E+108"
    printf "%s %s %10s\r\n", $1, $2, value
}
