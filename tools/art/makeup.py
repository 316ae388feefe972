def build(cats, save, union_box):
    pass
