"""The fifteen boards' deck colours, by board number: the edit screen's board shop sells
them and every rider wears the chosen one."""

DECKS = ["#3b3f8f", "#c8332b", "#2e8b57", "#f2c14e", "#1b9c9a", "#ef7fb0", "#f08a24",
         "#7a3fb0", "#222222", "#e6e6e6", "#6fb7ff", "#ff5a1f", "#00b8d4", "#c0c6cc", "#ffd54f"]


def materials():
    """The deck materials, index = board number - 1."""
    return [{"color": d} for d in DECKS]
