# en_XA: each line of a translated text accented and in brackets, so that a
# text shown without them did not pass through the catalogue. The places for
# values (%1) keep their digits.
y/abcdeghijklmnoprstuwyzABCDEGHIJKLNOPRSTUWYZ/àƀçđéĝĥîĵķļɱñôƥŕšţûŵýžÀƁÇĐÉĜĤÎĴĶĻÑÔƤŔŠŢÛŴÝŽ/
s/^/[/
s/$/]/
